#pragma once

#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace platform {

struct PaintState;

/// A component that works on its object's rectangle, and adds one when there is none.
class UiComponent : public Component {
public:
    RectTransform& Rectangle() const {
        if (!m_rectangle)
            m_rectangle = &RectTransform::Of(Object());
        return *m_rectangle;
    }

    /// Called while the component is active and enabled.
    virtual void OnRectResized() {}

    /// Changes how this object and all below it are drawn.
    virtual void Restyle(PaintState&) {}
    /// False keeps a pointer at that place on the screen from this object and all below it.
    virtual bool AdmitsPointer(Vector2) const { return true; }

protected:
    void OnInstantiated() override { Rectangle(); }

private:
    mutable Ref<RectTransform> m_rectangle;
};

/// Visits each enabled component of a class or interface on one object. The visitor may add components.
template <typename T, typename Visit>
void ForEachEnabled(const GameObject& object, Visit visit) {
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (T* found = component.IsEnabled() ? dynamic_cast<T*>(&component) : nullptr)
            visit(*found);
    }
}

template <typename T>
T* FindEnabled(const GameObject& object) {
    T* first = nullptr;
    ForEachEnabled<T>(object, [&](T& found) { first = first ? first : &found; });
    return first;
}

} // namespace platform
