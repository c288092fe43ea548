#pragma once

#include "platform/base/ref.h"
#include "platform/ui/pointer/pointer_listener.h"

#include <vector>

namespace platform {

class GameObject;
class Input;
class UiSystem;
struct PointerEvent;

/// The object that a press on `hit` goes to, or null.
GameObject* PressTargetOf(GameObject* hit);

/// Turns what the mouse and each finger do into the listeners' events.
class PointerDispatcher {
public:
    explicit PointerDispatcher(UiSystem& ui) : m_ui(ui) {}

    void Dispatch(const Input& input);

private:
    /// A pointer between its press and its release.
    struct Capture {
        PointerData pointer;
        Ref<GameObject> pressed;
        Ref<GameObject> dragged;
        bool dragging = false;
    };

    void Handle(const PointerEvent& event);
    void Press(const PointerEvent& event);
    void Move(Capture& capture, Vector2 position);
    void Release(int pointerId, bool mayClick);
    void Hover(GameObject* hit);

    UiSystem& m_ui;
    std::vector<Capture> m_captures;
    Ref<GameObject> m_hovered;
};

} // namespace platform
