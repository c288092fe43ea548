#pragma once

#include "platform/input/input.h"

namespace platform {

/// Plays the user for tests and scripts, with or without a window. What it does arrives in the next frame, as the
/// events that a real device sends. Positions are in pixels from the bottom left.
class InputInjector {
public:
    InputInjector();

    void SetKey(Key key, bool down);
    /// Down and up within one frame.
    void Tap(Key key);
    void Type(std::string_view text);

    void MoveMouseTo(Vector2 position);
    /// By so many pixels, y up; this is how to look around while the mouse is captured.
    void MoveMouseBy(Vector2 pixels);
    void SetMouseButton(MouseButton button, bool down);
    /// Moves there, then presses and releases the left button within one frame.
    void Click(Vector2 position);
    void Scroll(float notches);

    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger, Vector2 position);

    void SetFocused(bool focused);
    void Resize(int width, int height);
    void CloseWindow();

private:
    void Push(const SDL_Event& event);
    void PushMouseMotion(Vector2 pixels);
    void PushFinger(std::uint32_t type, int finger, Vector2 position);
    Vector2 ScreenSize() const;

    Input& m_input;
    Vector2 m_mousePosition;
};

/// A gamepad that SDL simulates, plugged in for as long as this lives. It must not outlive the world.
class VirtualGamepad {
public:
    /// The style is `Xbox360`, `XboxOne`, `PlayStation4`, `PlayStation5` or `NintendoSwitch`; any other is unknown.
    explicit VirtualGamepad(DeviceStyle style = DeviceStyle::XboxOne);
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;
    ~VirtualGamepad();

    /// From 0 (let go) to 1.
    void Set(GamepadControl control, float value);
    /// Down and up within one frame.
    void Tap(GamepadControl control);
    /// How hard the game runs the motors, from 0 to 1.
    float RumbleStrength() const { return m_rumbleStrength; }
    /// Gives the pad a gyroscope turning at this rate, in radians a second as `Gamepads::RotationRate` reads it.
    void SetRotationRate(Vector3 rate);

private:
    void Deliver();

    Input& m_input;
    int m_instanceId = -1;
    float m_rumbleStrength = 0;
};

} // namespace platform
