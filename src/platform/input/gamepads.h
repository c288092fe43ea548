#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/input/button_states.h"
#include "platform/input/gamepad_controls.h"
#include "platform/math/vector.h"

union SDL_Event;

namespace platform {

/// One gamepad. Once detached, it keeps its name and style and reads as untouched.
class Gamepad final : public Tracked {
public:
    Gamepad() = default;
    ~Gamepad() override;

    bool IsAttached() const { return m_instanceId != k_detached; }
    const std::string& Name() const { return m_name; }
    DeviceClass Class() const { return m_class; }
    DeviceStyle Style() const { return m_style; }

    /// From 0 to 1, after the dead zone.
    float Value(GamepadControl control) const { return m_values[static_cast<std::size_t>(control)]; }
    bool IsHeld(GamepadControl control) const { return m_controls.IsHeld(control); }
    bool WasPressed(GamepadControl control) const { return m_controls.WasPressed(control); }
    bool WasReleased(GamepadControl control) const { return m_controls.WasReleased(control); }
    /// The first control that passed half of its travel in this frame: a deliberate press, not a brushed stick.
    std::optional<GamepadControl> FirmlyPressed() const { return m_firmlyPressed; }

    /// Runs both motors at a strength from 0 to 1. Returns false where the pad has none.
    bool Rumble(float strength, float seconds);
    void StopRumble() { Rumble(0, 0); }

private:
    friend class Gamepads;
    static constexpr int k_detached = -1;
    static constexpr std::size_t k_axisCount = 6;

    bool Open(int deviceIndex);
    void Close();
    void BeginFrame();
    void SetButton(int button, bool down);
    void SetAxis(int axis, float value);
    void SetValue(GamepadControl control, float value);

    int m_instanceId = k_detached;
    std::string m_name;
    DeviceClass m_class = DeviceClass::Unknown;
    DeviceStyle m_style = DeviceStyle::Unknown;
    std::array<float, k_axisCount> m_axes{};
    std::array<float, static_cast<std::size_t>(GamepadControl::Count)> m_values{};
    ButtonStates<GamepadControl> m_controls;
    std::optional<GamepadControl> m_firmlyPressed;
    /// A virtual pad's gyroscope, which SDL cannot simulate; none for a real pad.
    std::optional<Vector3> m_virtualRotationRate;
};

/// The attached gamepads, of which the one used last is the active one: `input.Gamepads()`.
class Gamepads {
public:
    Event<const Gamepad&> OnAttachedEvent;
    Event<const Gamepad&> OnDetachedEvent;
    Event<const Gamepad&> OnActiveChangedEvent;

    Gamepads() = default;
    ~Gamepads();

    /// With no gamepad attached, one of unknown style that is not attached.
    Gamepad& Active() { return *m_active; }
    const Gamepad& Active() const { return *m_active; }
    std::size_t Count() const { return m_pads.size(); }

    /// Whether the active gamepad has one.
    bool HasGyroscope() const;
    void SetGyroscopeEnabled(bool enabled);
    bool IsGyroscopeEnabled() const { return m_gyroscopeEnabled; }
    /// Radians a second: x as the pad tips up, y as it turns left. Zero unless there is a gyroscope and it is enabled.
    Vector3 RotationRate() const;

private:
    friend class Input;
    friend class VirtualGamepad;

    void Start();
    void BeginFrame();
    void Handle(const SDL_Event& event);
    void Attach(int deviceIndex);
    void Detach(Gamepad& pad);
    void ActivateIfUsed(Gamepad& pad);
    Gamepad* Find(int instanceId) const;
    void SetVirtualRotationRate(int instanceId, Vector3 rate);

    std::vector<std::unique_ptr<Gamepad>> m_pads;
    Gamepad m_none;
    Gamepad* m_active = &m_none;
    bool m_startTried = false;
    bool m_started = false;
    bool m_gyroscopeEnabled = false;
};

} // namespace platform
