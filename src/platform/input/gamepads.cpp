/*
 * Keeps the state of each attached gamepad and picks the one in use as the active one. Each frame
 * starts with BeginFrame, which clears the presses and releases, and then Handle takes SDL's
 * events one by one. Button and axis events reach the pad with the same instance id, where both
 * end in SetValue; straight after, ActivateIfUsed looks at what that pad has recorded. Pads are
 * opened and closed as they come and go, with m_none standing in as the active pad while the list
 * is empty.
 */
#include "platform/input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/input/internal/gamepad_codes.h"

namespace platform {
namespace {

constexpr float k_stickDeadZone = 0.2f;
constexpr float k_triggerDeadZone = 0.1f;
// Compared with values after the dead zone, so a stick gets here at a raw deflection of 0.6 and a
// trigger at 0.55.
constexpr float k_firmPress = 0.5f;

/// For the makers whose pads SDL gives no type of their own, or the type of the pad that they imitate.
constexpr std::pair<Uint16, DeviceStyle> k_vendorStyles[] = {
    {0x28de, DeviceStyle::Steam}, {0x046d, DeviceStyle::Logitech}, {0x044f, DeviceStyle::Thrustmaster}};

DeviceStyle StyleOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360: return DeviceStyle::Xbox360;
    case SDL_CONTROLLER_TYPE_XBOXONE: return DeviceStyle::XboxOne;
    case SDL_CONTROLLER_TYPE_PS3: return DeviceStyle::PlayStation3;
    case SDL_CONTROLLER_TYPE_PS4: return DeviceStyle::PlayStation4;
    case SDL_CONTROLLER_TYPE_PS5: return DeviceStyle::PlayStation5;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return DeviceStyle::NintendoSwitch;
    case SDL_CONTROLLER_TYPE_AMAZON_LUNA: return DeviceStyle::AmazonFireTV;
    case SDL_CONTROLLER_TYPE_GOOGLE_STADIA: return DeviceStyle::GoogleStadia;
    case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD: return DeviceStyle::NVIDIAShield;
    default: break;
    }
    for (const auto& [vendor, style] : k_vendorStyles) {
        if (vendor == SDL_GameControllerGetVendor(controller))
            return style;
    }
    return DeviceStyle::Unknown;
}

/// The dead zone is round, so that it does not bend a stick's direction towards the axes.
float AfterDeadZone(float along, float across, float deadZone) {
    const float deflection = std::hypot(along, across);
    if (along <= 0 || deflection <= deadZone)
        return 0;
    // Rescaled to start from 0 at the edge of the dead zone. With along 0.3 and across 0.4 the
    // deflection is 0.5, so the result is 0.6 * 0.375 = 0.225. The cap matters in the corners,
    // where the deflection can exceed 1.
    return along / deflection * std::min((deflection - deadZone) / (1 - deadZone), 1.0f);
}

} // namespace

Gamepad::~Gamepad() {
    Close();
}

bool Gamepad::Rumble(float strength, float seconds) {
    if (!IsAttached())
        return false;
    // The clamp keeps the cast within 16 bits: 0.5 becomes 32767, and 3 counts as 1.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * SDL_MAX_UINT16);
    const auto milliseconds = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000);
    return SDL_GameControllerRumble(SDL_GameControllerFromInstanceID(m_instanceId), motor, motor, milliseconds) == 0;
}

bool Gamepad::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return false;
    const char* name = SDL_GameControllerName(controller);
    // A device index shifts as devices come and go, while the instance id stays with the pad and
    // is what later events carry. It is set after a successful open, so a failed one leaves the
    // pad detached.
    m_instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    m_name = name ? name : "";
    m_class = DeviceClass::Controller;
    m_style = StyleOf(controller);
    return true;
}

// Safe to repeat: the id is reset after the handle has been looked up by it, so a second call
// closes nothing. The controls are wiped, not released, so WasReleased reports nothing for them.
void Gamepad::Close() {
    if (IsAttached())
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(m_instanceId));
    m_instanceId = k_detached;
    m_values = {};
    m_controls = {};
}

void Gamepad::BeginFrame() {
    m_controls.BeginFrame();
    m_firmlyPressed.reset();
}

void Gamepad::SetButton(int button, bool down) {
    for (const ButtonCode& code : k_buttonCodes) {
        if (code.button == button)
            SetValue(code.control, down ? 1 : 0);
    }
}

// Works out the axis controls anew, not just those of this axis, because the round dead zone ties
// a stick's two axes together. With x at 0.15 and y at 0 the stick reads 0; once y reaches 0.3, x
// counts as well, at about 0.08.
void Gamepad::SetAxis(int axis, float value) {
    m_axes.at(axis) = value;
    for (const AxisCode& code : k_axisCodes) {
        const float along = m_axes[code.axis] * code.sign;
        SetValue(code.control, code.IsTrigger() ? AfterDeadZone(along, 0, k_triggerDeadZone)
                                                : AfterDeadZone(along, m_axes[code.crossAxis], k_stickDeadZone));
    }
}

void Gamepad::SetValue(GamepadControl control, float value) {
    // Needs the old value, so it comes before the store. A change from 0.4 to 0.7 counts, one from
    // 0.7 to 0.9 does not, and a later crossing in the same frame does not replace the first.
    if (!m_firmlyPressed && Value(control) < k_firmPress && value >= k_firmPress)
        m_firmlyPressed = control;
    m_values[static_cast<std::size_t>(control)] = value;
    m_controls.Set(control, value > 0);
}

Gamepads::~Gamepads() {
    // The pads close their SDL handles, which must happen while the subsystem still runs. Left to
    // the member's own destruction, it would come after the quit.
    m_pads.clear();
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::HasGyroscope() const {
    if (!m_active->IsAttached())
        return false;
    return m_active->m_virtualRotationRate ||
           SDL_GameControllerHasSensor(SDL_GameControllerFromInstanceID(m_active->m_instanceId), SDL_SENSOR_GYRO);
}

void Gamepads::SetGyroscopeEnabled(bool enabled) {
    m_gyroscopeEnabled = enabled;
    for (const auto& pad : m_pads) {
        SDL_GameControllerSetSensorEnabled(SDL_GameControllerFromInstanceID(pad->m_instanceId), SDL_SENSOR_GYRO,
                                           enabled ? SDL_TRUE : SDL_FALSE);
    }
}

Vector3 Gamepads::RotationRate() const {
    std::array<float, 3> rate{};
    if (m_gyroscopeEnabled && m_active->IsAttached() && m_active->m_virtualRotationRate)
        return *m_active->m_virtualRotationRate;
    if (m_gyroscopeEnabled && HasGyroscope()) {
        SDL_GameControllerGetSensorData(SDL_GameControllerFromInstanceID(m_active->m_instanceId), SDL_SENSOR_GYRO,
                                        rate.data(), rate.size());
    }
    return {rate[0], rate[1], rate[2]};
}

void Gamepads::Start() {
    // Input calls this each frame while it has a window, so a failure is logged once and not tried
    // again.
    if (std::exchange(m_startTried, true))
        return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Makes SDL report the face buttons by place and not by label, as GamepadControl numbers them.
    // Both hints are set before the subsystem starts.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_started)
        LogWarning("Gamepads are unavailable: {}", SDL_GetError());
}

void Gamepads::BeginFrame() {
    for (const auto& pad : m_pads)
        pad->BeginFrame();
}

void Gamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
    // Here `which` is a device index; in the other gamepad events it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: Attach(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (Gamepad* pad = Find(event.cdevice.which))
            Detach(*pad);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Gamepad* pad = Find(event.cbutton.which)) {
            pad->SetButton(event.cbutton.button, event.cbutton.state == SDL_PRESSED);
            ActivateIfUsed(*pad);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Gamepad* pad = Find(event.caxis.which)) {
            pad->SetAxis(event.caxis.axis, static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX);
            ActivateIfUsed(*pad);
        }
        break;
    }
}

void Gamepads::Attach(int deviceIndex) {
    auto opened = std::make_unique<Gamepad>();
    if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) || !opened->Open(deviceIndex))
        return;
    Gamepad& pad = *m_pads.emplace_back(std::move(opened));
    // Sensors are switched per pad, so the new one has to be given the current setting.
    SetGyroscopeEnabled(m_gyroscopeEnabled);
    const bool first = m_active == &m_none;
    if (first)
        m_active = &pad;
    OnAttachedEvent(pad);
    if (first)
        OnActiveChangedEvent(pad);
}

void Gamepads::Detach(Gamepad& pad) {
    const auto place = std::ranges::find(m_pads, &pad, &std::unique_ptr<Gamepad>::get);
    // Keeps the pad alive until the listeners below have returned; erasing its place alone would
    // destroy it and leave `pad` dangling.
    const std::unique_ptr<Gamepad> leaving = std::move(*place);
    m_pads.erase(place);
    pad.Close();
    const bool wasActive = m_active == &pad;
    // Falls back to the pad attached last among those left. This is settled before either event is
    // raised, so a listener that asks for the active pad gets the new one.
    if (wasActive)
        m_active = m_pads.empty() ? &m_none : m_pads.back().get();
    OnDetachedEvent(pad);
    if (wasActive)
        OnActiveChangedEvent(*m_active);
}

void Gamepads::ActivateIfUsed(Gamepad& pad) {
    // A stick that drifts below half its travel does not take over. The firm press lasts for the
    // frame, so if two pads have one in the same frame, the pad whose event comes last stays
    // active.
    if (m_active == &pad || !pad.FirmlyPressed())
        return;
    m_active = &pad;
    OnActiveChangedEvent(pad);
}

void Gamepads::SetVirtualRotationRate(int instanceId, Vector3 rate) {
    if (Gamepad* pad = Find(instanceId))
        pad->m_virtualRotationRate = rate;
}

Gamepad* Gamepads::Find(int instanceId) const {
    const auto found = std::ranges::find_if(m_pads, [&](const auto& pad) { return pad->m_instanceId == instanceId; });
    return found == m_pads.end() ? nullptr : found->get();
}

} // namespace platform
