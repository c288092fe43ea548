#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/layers.h"
#include "platform/scene/transform.h"

namespace platform {

enum class Inactive { Skip, Include };

/// A named thing in the world, made of components. The world owns it; keep it through a `Ref`.
class GameObject final : public Transform {
public:
    /// An empty, active object under `parent`, or at the root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// Destroys it with its descendants at the end of the frame. Twice is harmless.
    void Destroy();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = Clamp(layer, 0, k_layerCount - 1); }
    void SetLayerWithDescendants(int layer);

    /// Its own flag, whatever those of its ancestors.
    bool IsActiveSelf() const { return m_isActiveSelf; }
    bool IsActiveInHierarchy() const { return m_isActiveInHierarchy; }
    /// The create, enable and disable steps run inside this call, parents before children.
    void SetActive(bool active);
    /// How often it has gone from active to inactive, which tells one use of a pooled object from the next.
    std::uint32_t DeactivationCount() const { return m_deactivationCount; }

    void SetParent(Transform* parent, Keep keep = Keep::WorldPose);
    GameObject& Root();
    /// An object counts as within itself.
    bool IsWithin(const Transform& ancestor) const;
    int SiblingIndex() const;
    /// An index beyond the last sibling means last.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// The nearest descendant of that name, active or not. "A/B" looks for B below A.
    GameObject* FindChild(std::string_view path) const;

    /// Adds a component; on an active object its create and enable steps run at once.
    template <std::derived_from<Component> T, typename... Args>
    T& Add(Args&&... arguments) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(arguments)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);
    std::span<const std::unique_ptr<Component>> Components() const { return m_components; }

    /// The first component of a class or interface.
    template <typename T>
    T* Find() const {
        for (const auto& component : m_components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    template <typename T>
    T& Require() const {
        T* found = Find<T>();
        if (!found)
            ThrowMissing(typeid(T));
        return *found;
    }

    template <typename T>
    T& FindOrAdd() {
        T* found = Find<T>();
        return found ? *found : Add<T>();
    }

    /// On this object or the nearest one above it.
    template <typename T>
    T* FindInAncestors() const {
        T* found = Find<T>();
        return found || !Parent() ? found : Parent()->FindInAncestors<T>();
    }

    /// On this object, active or not, or the first one below it.
    template <typename T>
    T* FindInDescendants(Inactive inactive = Inactive::Skip) const {
        T* found = Find<T>();
        for (const GameObject* child : Children())
            if (!found && child->Counts(inactive))
                found = child->FindInDescendants<T>(inactive);
        return found;
    }

    /// Visits each such component of this object. The visitor must not add components to it.
    template <typename T, typename Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& component : m_components)
            if (T* found = dynamic_cast<T*>(component.get()))
                visit(*found);
    }

    /// Visits this object and those below it, parents first. The visitor must not change the hierarchy.
    template <typename Visit>
    void ForEachObject(Visit&& visit, Inactive inactive = Inactive::Include) {
        visit(*this);
        for (GameObject* child : Children())
            if (child->Counts(inactive))
                child->ForEachObject(visit, inactive);
    }

    /// Visits each such component of this object and of those below it, parents first, without making a list of them.
    /// The visitor must not change the hierarchy.
    template <typename T, typename Visit>
    void ForEachInDescendants(Visit&& visit, Inactive inactive = Inactive::Skip) {
        ForEachObject([&](GameObject& object) { object.ForEach<T>(visit); }, inactive);
    }

    template <typename T>
    std::vector<T*> FindAllInDescendants(Inactive inactive = Inactive::Skip) {
        std::vector<T*> all;
        ForEachInDescendants<T>([&](T& found) { all.push_back(&found); }, inactive);
        return all;
    }

private:
    friend class World;
    friend class Scenes;
    friend class ObjectBuilder;

    explicit GameObject(std::string name) : m_name(std::move(name)) {}

    bool Counts(Inactive inactive) const { return m_isActiveSelf || inactive == Inactive::Include; }
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    void Link(GameObject* parent);
    void NotifyHierarchyChanged();
    void RefreshActivation();
    void PropagateActivation(std::vector<Component*>& changed);
    /// A held object is inactive whatever its own flag: it is being built, is a template's original, or is going.
    void SetHeld(bool held);

    std::string m_name;
    std::string m_tag = "Untagged";
    std::vector<std::unique_ptr<Component>> m_components;
    /// The scene that takes this object with it, if it is a root.
    Life m_scene;
    std::size_t m_indexInWorld = 0;
    std::uint32_t m_deactivationCount = 0;
    int m_layer = 0;
    bool m_isActiveSelf = true;
    bool m_isActiveInHierarchy = false;
    bool m_isHeld = false;
};

inline GameObject& Transform::Object() {
    return static_cast<GameObject&>(*this);
}

inline const GameObject& Transform::Object() const {
    return static_cast<const GameObject&>(*this);
}

} // namespace platform
