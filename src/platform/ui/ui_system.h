#pragma once

#include "platform/ui/layout/layout_queue.h"
#include "platform/ui/paint/ui_painter.h"
#include "platform/ui/pointer/pointer_dispatcher.h"

namespace platform {

class Canvas;
class InputField;

/// Runs the UI of one world: pointers before the frame steps, layout after them, then drawing.
class UiSystem final : public Tracked {
public:
    UiSystem();

    /// The topmost object that takes or blocks a pointer at that place on the screen.
    GameObject* HitTest(Vector2 point) const;
    /// While a field has the keyboard, keys should not also act as game controls. It holds to the end of the frame in
    /// which Enter or Escape ends the editing.
    bool IsTyping() const { return m_focusedField || m_tookKeys; }

    Vector2 ScreenSize() const { return m_screenSize; }
    /// The shown canvases that stand alone, back to front.
    std::span<Canvas* const> Canvases() const { return m_canvases; }
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    LayoutQueue& Layouts() { return m_layouts; }
    UiPainter& Painter() { return m_painter; }
    InputField* FocusedField() const { return m_focusedField; }
    void SetFocusedField(InputField* field);

    /// Records the whole UI. The renderer calls this for each frame that it draws.
    void Draw(DrawList& list);

private:
    void ReadInput();
    void FollowScreenSize();
    void RunLayouts() { m_layouts.Run(); }

    Vector2 m_screenSize;
    std::vector<Canvas*> m_canvases;
    Ref<InputField> m_focusedField;
    bool m_tookKeys = false;
    LayoutQueue m_layouts;
    PointerDispatcher m_pointers;
    UiPainter m_painter;
};

} // namespace platform
