/*
 * Turns the frame's SDL events into the keyboard, mouse and touch state that the game reads, and
 * passes the events it has no case for on to the gamepads. Update runs in the world's device
 * phase: it clears what belongs to a single frame, handles the queued events in order and then
 * tells the listeners. Held keys, the mouse position and unfinished touches carry over between
 * frames. The mouse and the fingers share one list of pointer events, in which losing the focus
 * closes open presses with a cancel.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/input/internal/event_queue.h"
#include "platform/input/internal/key_codes.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr float k_axisPerPixel = 0.1f;

std::optional<MouseButton> ToMouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

} // namespace

Input::Input() : m_queue(std::make_unique<EventQueue>()) {
    // One click must not pass for a touch, which would switch the game to its touch controls; nor the reverse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    World::Get().On(Phase::Devices).Add(this, &Input::Update);
}

Input::~Input() = default;

void Input::SetMouseCaptured(bool captured) {
    m_mouseCaptured = captured;
    if (EventQueue::HasWindow())
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void Input::Update() {
    // Called each frame, since the window may appear late; Start itself does its work once.
    if (EventQueue::HasWindow())
        m_gamepads.Start();
    BeginFrame();
    for (const SDL_Event& event : m_queue->Take())
        Handle(event);
    OnUpdatedEvent();
}

void Input::BeginFrame() {
    m_keys.BeginFrame();
    m_mouseButtons.BeginFrame();
    m_gamepads.BeginFrame();
    m_mouseAxes = m_wheelDelta = {};
    m_keystrokes.clear();
    m_pointerEvents.clear();
    // Must come before the phases are reset: a touch that had ended would otherwise turn
    // stationary and stay in the list for good.
    std::erase_if(m_touches, IsOver);
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // Ends a press that was under way when the mouse was captured. It follows the clearing of the
    // pointer events, which would otherwise remove it, and adds nothing if no press is open.
    if (m_mouseCaptured)
        AddMousePointerEvent(PointerPhase::Cancel);
}

void Input::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: World::Get().RequestQuit(); break;
    case SDL_WINDOWEVENT: HandleWindow(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event); break;
    case SDL_TEXTINPUT: m_keystrokes.push_back({.text = event.text.text}); break;
    case SDL_MOUSEMOTION: HandleMouseMotion(event); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event); break;
    case SDL_MOUSEWHEEL: m_wheelDelta += Vector2{event.wheel.preciseX, event.wheel.preciseY}; break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event); break;
    default: m_gamepads.Handle(event);
    }
}

void Input::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The capture may have been asked for before there was a window.
        SetMouseCaptured(m_mouseCaptured);
        World::Get().OnFocusEvent(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Comes before the focus event, so that its listeners find the keys and buttons already
        // up.
        ReleaseEverything();
        World::Get().OnFocusEvent(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int width = event.window.data1;
        int height = event.window.data2;
        // The event gives window units, so the size in pixels is asked of the window. An injected
        // resize names no window and keeps its own numbers.
        if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
            SDL_GetWindowSizeInPixels(window, &width, &height);
        Service<Screen>().SetSize(width, height);
        break;
    }
    }
}

void Input::HandleKey(const SDL_Event& event) {
    const Key key = ToKey(event.key.keysym.scancode);
    if (key == Key::None)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    // The result is ignored on purpose: a repeat of a held key is no change of state, so
    // WasPressed stays as it was, but it still adds a keystroke below.
    m_keys.Set(key, down);
    if (down) {
        m_keystrokes.push_back({.key = key,
                                .shift = IsHeld(Key::LeftShift) || IsHeld(Key::RightShift),
                                .control = IsHeld(Key::LeftControl) || IsHeld(Key::RightControl)});
    }
}

void Input::HandleMouseMotion(const SDL_Event& event) {
    const SDL_MouseMotionEvent& motion = event.motion;
    // SDL counts y downwards, hence the minus: 5 pixels right and 3 up add (0.5, 0.3). The sum
    // also grows while the mouse is captured, when the position stands still.
    m_mouseAxes += Vector2{static_cast<float>(motion.xrel), static_cast<float>(-motion.yrel)} * k_axisPerPixel;
    if (m_mouseCaptured)
        return;
    m_mousePosition = ToPixels(motion.windowID, motion.x, motion.y);
    AddMousePointerEvent(PointerPhase::Move);
}

void Input::HandleMouseButton(const SDL_Event& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const std::optional<MouseButton> button = ToMouseButton(event.button.button);
    // The order matters: Set runs before the capture is checked, so a captured mouse still has its
    // buttons tracked and merely raises no pointer event.
    if (!button || !m_mouseButtons.Set(*button, down) || m_mouseCaptured)
        return;
    m_mousePosition = ToPixels(event.button.windowID, event.button.x, event.button.y);
    if (button == MouseButton::Left)
        AddMousePointerEvent(down ? PointerPhase::Down : PointerPhase::Up);
}

/// Keeps the mouse's events paired: a press that was cancelled, or made while captured, has no release.
void Input::AddMousePointerEvent(PointerPhase phase) {
    const bool ends = phase == PointerPhase::Up || phase == PointerPhase::Cancel;
    if (ends && !m_mousePointerDown)
        return;
    // A move leaves the flag alone, so a mouse without a pressed button reports its moves too.
    if (phase != PointerPhase::Move)
        m_mousePointerDown = !ends;
    m_pointerEvents.push_back({PointerEvent::k_mouse, phase, m_mousePosition});
}

void Input::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Vector2 screen = Service<Screen>().Size();
    // SDL gives fractions of the window from the top left. On a screen of 1000 by 500, (0.25, 0.2)
    // becomes (250, 400).
    const Vector2 position{finger.x * screen.x, (1 - finger.y) * screen.y};
    if (event.type == SDL_FINGERDOWN) {
        m_touches.push_back({.fingerId = FreeFingerId(), .position = position, .deviceFingerId = finger.fingerId});
        m_pointerEvents.push_back({m_touches.back().fingerId, PointerPhase::Down, position});
        return;
    }

    // Finished touches stay listed until the next frame, and the system may give their number to a
    // new finger before then, so they are passed over. A finger whose touch was cancelled is
    // ignored until it goes down again.
    const auto touch = std::ranges::find_if(
        m_touches, [&](const Touch& other) { return other.deviceFingerId == finger.fingerId && !IsOver(other); });
    if (touch == m_touches.end())
        return;
    const bool lifted = event.type == SDL_FINGERUP;
    // Adds up over several motions in a frame, and needs the old position, which the next line
    // replaces.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    if (lifted)
        touch->phase = TouchPhase::Ended;
    else if (touch->phase == TouchPhase::Stationary)
        touch->phase = TouchPhase::Moved;
    m_pointerEvents.push_back({touch->fingerId, lifted ? PointerPhase::Up : PointerPhase::Move, position});
}

/// The releases would go to whichever window has the focus now.
void Input::ReleaseEverything() {
    m_keys.ReleaseAll();
    m_mouseButtons.ReleaseAll();
    AddMousePointerEvent(PointerPhase::Cancel);
    for (Touch& touch : m_touches) {
        // A finger already lifted in this frame has had its Up and must not get a Cancel as well.
        if (IsOver(touch))
            continue;
        touch.phase = TouchPhase::Canceled;
        m_pointerEvents.push_back({touch.fingerId, PointerPhase::Cancel, touch.position});
    }
}

// The smallest number not in the list. With 0, 1 and 2 down, lifting 1 frees that number once the
// next frame has dropped the touch.
int Input::FreeFingerId() const {
    int id = 0;
    while (std::ranges::find(m_touches, id, &Touch::fingerId) != m_touches.end())
        ++id;
    return id;
}

/// Window coordinates run from the top left, and on a dense display they are coarser than pixels.
Vector2 Input::ToPixels(std::uint32_t windowId, int x, int y) const {
    const Vector2 screen = Service<Screen>().Size();
    float scale = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0;
        SDL_GetWindowSize(window, &width, nullptr);
        // The width gives the scale for both axes. With 2000 by 1000 pixels in a window 1000 units
        // wide the scale is 2, and (100, 50) becomes (200, 900). Without a window it stays 1, and
        // the maximum avoids a division by zero.
        scale = screen.x / static_cast<float>(std::max(width, 1));
    }
    return {static_cast<float>(x) * scale, screen.y - static_cast<float>(y) * scale};
}

} // namespace platform
