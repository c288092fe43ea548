#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/input/button_states.h"
#include "platform/input/gamepads.h"
#include "platform/input/keys.h"
#include "platform/math/vector.h"

namespace platform {

class EventQueue;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen, in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    /// The system's own number for the finger, which need not be small.
    std::int64_t deviceFingerId = 0;
};

enum class PointerPhase { Down, Move, Up, Cancel };

/// One thing that a finger or the free mouse (with its left button) did, in pixels from the bottom left.
struct PointerEvent {
    static constexpr int k_mouse = -1;

    /// `k_mouse`, or a touch's finger id.
    int pointerId = k_mouse;
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
};

/// For editing text: either typed UTF-8 text, or a key going down or repeating.
struct Keystroke {
    std::string text;
    Key key = Key::None;
    bool shift = false;
    bool control = false;
};

/// The keyboard, the mouse and the touch screen as they stand in this frame: `Service<Input>()`.
class Input final : public Tracked {
public:
    Input();
    ~Input() override;

    bool IsHeld(Key key) const { return m_keys.IsHeld(key); }
    bool WasPressed(Key key) const { return m_keys.WasPressed(key); }
    bool WasReleased(Key key) const { return m_keys.WasReleased(key); }
    bool WasAnyKeyPressed() const { return m_keys.WasAnyPressed(); }
    /// This frame's typing, in order.
    std::span<const Keystroke> Keystrokes() const { return m_keystrokes; }

    bool IsHeld(MouseButton button) const { return m_mouseButtons.IsHeld(button); }
    bool WasPressed(MouseButton button) const { return m_mouseButtons.WasPressed(button); }
    bool WasReleased(MouseButton button) const { return m_mouseButtons.WasReleased(button); }
    /// In pixels from the bottom left.
    Vector2 MousePosition() const { return m_mousePosition; }
    /// This frame's motion, y up, at 0.1 a pixel.
    Vector2 MouseAxes() const { return m_mouseAxes; }
    /// This frame's notches; y is positive away from the user.
    Vector2 WheelDelta() const { return m_wheelDelta; }

    /// A captured mouse is hidden, moves without bounds and raises no pointer events.
    void SetMouseCaptured(bool captured);
    bool IsMouseCaptured() const { return m_mouseCaptured; }

    /// In the order in which they began. A touch is listed for the last time in the frame in which it ends.
    std::span<const Touch> Touches() const { return m_touches; }
    /// What the mouse and the fingers did in this frame, in order, so that a tap within one frame is whole.
    std::span<const PointerEvent> PointerEvents() const { return m_pointerEvents; }

    platform::Gamepads& Gamepads() { return m_gamepads; }
    const platform::Gamepads& Gamepads() const { return m_gamepads; }

    /// Raised once a frame, when the frame's events have been taken in.
    Event<> OnUpdatedEvent;

private:
    friend class InputInjector;
    friend class VirtualGamepad;

    void Update();
    void BeginFrame();
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleMouseMotion(const SDL_Event& event);
    void HandleMouseButton(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void AddMousePointerEvent(PointerPhase phase);
    void ReleaseEverything();
    int FreeFingerId() const;
    Vector2 ToPixels(std::uint32_t windowId, int x, int y) const;

    std::unique_ptr<EventQueue> m_queue;
    platform::Gamepads m_gamepads;
    ButtonStates<Key> m_keys;
    ButtonStates<MouseButton> m_mouseButtons;
    Vector2 m_mousePosition;
    Vector2 m_mouseAxes;
    Vector2 m_wheelDelta;
    bool m_mouseCaptured = false;
    bool m_mousePointerDown = false;
    std::vector<Keystroke> m_keystrokes;
    std::vector<Touch> m_touches;
    std::vector<PointerEvent> m_pointerEvents;
};

} // namespace platform
