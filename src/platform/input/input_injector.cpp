/*
 * Plays the part of the user by building SDL events and pushing them onto Input's queue, so that
 * they pass through the same handlers as real ones. Their effect shows once Input's next update
 * has taken them. InputInjector writes keyboard, mouse, touch and window events itself.
 * VirtualGamepad instead attaches a virtual joystick to SDL, changes its buttons and axes, and
 * moves the events that SDL makes of them to the same queue.
 */
#include "platform/input/input_injector.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "platform/device/screen.h"
#include "platform/input/internal/event_queue.h"
#include "platform/input/internal/gamepad_codes.h"
#include "platform/input/internal/key_codes.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

struct UsbId {
    Uint16 vendor = 0;
    Uint16 product = 0;
};

// SDL tells the type of a controller by these two numbers, and the attached pad's style follows
// from that type. A style without an entry gets zeros.
UsbId UsbIdOf(DeviceStyle style) {
    switch (style) {
    case DeviceStyle::Xbox360: return {0x045e, 0x028e};
    case DeviceStyle::XboxOne: return {0x045e, 0x02ea};
    case DeviceStyle::PlayStation4: return {0x054c, 0x09cc};
    case DeviceStyle::PlayStation5: return {0x054c, 0x0ce6};
    case DeviceStyle::NintendoSwitch: return {0x057e, 0x2009};
    default: return {};
    }
}

Sint32 Whole(float pixels) {
    return RoundToInt(pixels);
}

bool ContinuesCharacter(char byte) {
    // In UTF-8 the bytes after a character's first have the top bits 10: 0xa9 passes, while the
    // lead byte 0xc3 and plain ASCII do not.
    return (byte & 0xc0) == 0x80;
}

SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    return {.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(id), .data1 = data1, .data2 = data2}};
}

// SDL calls this with the address given as userdata. Gamepad::Rumble drives both motors alike, so
// one of them is enough to record.
int RecordRumble(void* strength, Uint16 lowMotor, Uint16) {
    *static_cast<float*>(strength) = static_cast<float>(lowMotor) / SDL_MAX_UINT16;
    return 0;
}

} // namespace

// Starts from Input's position, so that the first move reports the right distance.
InputInjector::InputInjector() : m_input(Service<Input>()), m_mousePosition(m_input.MousePosition()) {}

void InputInjector::SetKey(Key key, bool down) {
    Push({.key = {.type = down ? SDL_KEYDOWN : SDL_KEYUP, .keysym = {.scancode = ToScancode(key)}}});
}

// If one update takes both events, the key counts as pressed, held and released in that frame.
void InputInjector::Tap(Key key) {
    SetKey(key, true);
    SetKey(key, false);
}

void InputInjector::Type(std::string_view text) {
    while (!text.empty()) {
        std::size_t length = 1;
        // Takes one whole character per event, so "aé" makes two, of one and two bytes. The limit
        // leaves room for the final zero, which comes from the event's zeroed buffer, as copy
        // writes none.
        while (length < text.size() && length + 1 < SDL_TEXTINPUTEVENT_TEXT_SIZE && ContinuesCharacter(text[length]))
            ++length;
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        text.copy(event.text.text, length);
        Push(event);
        text.remove_prefix(length);
    }
}

void InputInjector::MoveMouseTo(Vector2 position) {
    // The exchange yields the old position while storing the new one, so the event carries the new
    // place and the distance to it: from (100, 100) to (130, 90) is (30, -10).
    PushMouseMotion(position - std::exchange(m_mousePosition, position));
}

void InputInjector::MoveMouseBy(Vector2 pixels) {
    // A captured mouse moves without changing its place, as in Input. The capture is read at the
    // time of the call, not when the event is taken.
    if (!m_input.IsMouseCaptured())
        m_mousePosition += pixels;
    PushMouseMotion(pixels);
}

void InputInjector::SetMouseButton(MouseButton button, bool down) {
    // Indexed by MouseButton, so the order must match that enumeration.
    constexpr Uint8 k_buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    // Turns y back to SDL's downward count: 450 on a screen 600 high is sent as 150. No window id
    // is set, so Input reads the numbers as pixels, at scale 1.
    Push({.button = {.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                     .button = k_buttons[static_cast<std::size_t>(button)],
                     .x = Whole(m_mousePosition.x),
                     .y = Whole(ScreenSize().y - m_mousePosition.y)}});
}

void InputInjector::Click(Vector2 position) {
    MoveMouseTo(position);
    SetMouseButton(MouseButton::Left, true);
    SetMouseButton(MouseButton::Left, false);
}

void InputInjector::Scroll(float notches) {
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .preciseY = notches}});
}

void InputInjector::TouchDown(int finger, Vector2 position) {
    PushFinger(SDL_FINGERDOWN, finger, position);
}

void InputInjector::TouchMove(int finger, Vector2 position) {
    PushFinger(SDL_FINGERMOTION, finger, position);
}

void InputInjector::TouchUp(int finger, Vector2 position) {
    PushFinger(SDL_FINGERUP, finger, position);
}

void InputInjector::SetFocused(bool focused) {
    Push(WindowEvent(focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST));
}

void InputInjector::Resize(int width, int height) {
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, width, height));
}

void InputInjector::CloseWindow() {
    Push({.type = SDL_QUIT});
}

void InputInjector::Push(const SDL_Event& event) {
    m_input.m_queue->Push(event);
}

void InputInjector::PushMouseMotion(Vector2 pixels) {
    Push({.motion = {.type = SDL_MOUSEMOTION,
                     .x = Whole(m_mousePosition.x),
                     .y = Whole(ScreenSize().y - m_mousePosition.y),
                     .xrel = Whole(pixels.x),
                     .yrel = -Whole(pixels.y)}});
}

void InputInjector::PushFinger(std::uint32_t type, int finger, Vector2 position) {
    const Vector2 screen = ScreenSize();
    // The inverse of Input's conversion: on 800 by 600, (200, 450) becomes (0.25, 0.25). Input
    // multiplies by the size it has when it takes the event, so a queued resize should be taken in
    // before touches are sent.
    Push({.tfinger = {.type = type, .fingerId = finger, .x = position.x / screen.x, .y = 1 - position.y / screen.y}});
}

Vector2 InputInjector::ScreenSize() const {
    return Service<Screen>().Size();
}

VirtualGamepad::VirtualGamepad(DeviceStyle style) : m_input(Service<Input>()) {
    // Otherwise SDL drops joystick input while its windows lack the keyboard focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Input starts the gamepads by itself once it has a window; without one this call does it, and
    // a virtual joystick needs the subsystem running.
    m_input.Gamepads().Start();
    const UsbId id = UsbIdOf(style);
    // SDL keeps the address of m_rumbleStrength, so this object must stay in place while the
    // joystick is attached.
    const SDL_VirtualJoystickDesc description{.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION,
                                              .type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                              .naxes = SDL_CONTROLLER_AXIS_MAX,
                                              .nbuttons = SDL_CONTROLLER_BUTTON_MAX,
                                              .vendor_id = id.vendor,
                                              .product_id = id.product,
                                              .name = "Virtual gamepad",
                                              .userdata = &m_rumbleStrength,
                                              .Rumble = RecordRumble};
    // A failure gives a negative index, which the open below rejects, so both failures end in the
    // same exception.
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&description);
    // Held open from here, so that SDL reports what is pressed before the game has seen the pad.
    if (!SDL_GameControllerOpen(deviceIndex))
        throw std::runtime_error(std::string("No virtual gamepad: ") + SDL_GetError());
    m_instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    Deliver();
}

VirtualGamepad::~VirtualGamepad() {
    for (int deviceIndex = 0; deviceIndex < SDL_NumJoysticks(); ++deviceIndex) {
        // The index is looked up afresh, since it may have shifted after other devices came or
        // went.
        if (SDL_JoystickGetDeviceInstanceID(deviceIndex) == m_instanceId)
            SDL_JoystickDetachVirtual(deviceIndex);
    }
    Deliver();
    // Gives back the constructor's own open. SDL counts opens, so the one held by Input's pad
    // lasts until Input handles the removal.
    SDL_GameControllerClose(SDL_GameControllerFromInstanceID(m_instanceId));
}

void VirtualGamepad::Set(GamepadControl control, float value) {
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(m_instanceId);
    for (const ButtonCode& code : k_buttonCodes) {
        if (code.control == control)
            SDL_JoystickSetVirtualButton(joystick, code.button, value > 0 ? SDL_PRESSED : SDL_RELEASED);
    }
    for (const AxisCode& code : k_axisCodes) {
        // A trigger rests at the low end of its axis.
        const float position = code.IsTrigger() ? value * 2 - 1 : value * code.sign;
        if (code.control == control)
            SDL_JoystickSetVirtualAxis(joystick, code.axis, static_cast<Sint16>(position * SDL_JOYSTICK_AXIS_MAX));
    }
    Deliver();
}

// Bypasses the queue and acts at once, but is ignored until an update has attached the pad.
void VirtualGamepad::SetRotationRate(Vector3 rate) {
    m_input.Gamepads().SetVirtualRotationRate(m_instanceId, rate);
}

// Each Set delivers its own events. Were both changes made before one SDL update, it would find
// the control at rest and report nothing.
void VirtualGamepad::Tap(GamepadControl control) {
    Set(control, 1);
    Set(control, 0);
}

/// Without a window nobody else reads SDL's queue.
void VirtualGamepad::Deliver() {
    // The values set on a virtual joystick turn into events in this call, so it comes before the
    // queue is read. The range takes joystick and controller events and leaves the others in SDL's
    // queue.
    SDL_GameControllerUpdate();
    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERDEVICEREMOVED) > 0;)
        m_input.m_queue->Push(event);
}

} // namespace platform
