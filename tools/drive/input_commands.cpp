#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace platform;

namespace {

/// The pad that the script has plugged in.
struct ScriptPad {
    /// Made first, so that it outlives the pad.
    Input& input = Service<Input>();
    std::optional<VirtualGamepad> pad;
};

template <typename T>
T Known(std::optional<T> value, std::string_view word) {
    if (!value)
        throw CommandError(fmt::format("'{}' is not known here", word));
    return *value;
}

/// Follows "down", "up", or a time to hold for; without any of them it is a tap.
void Press(Driver& driver, Arguments& arguments, const std::function<void(bool)>& set) {
    const std::string_view how = arguments.IsEmpty() ? "0" : arguments.Word();
    if (how != "up") {
        set(true);
        driver.RunSeconds(how == "down" ? 0 : Known(ParseNumber(how), how));
    }
    if (how != "down") {
        set(false);
        driver.RunFrame();
    }
}

void PressKey(Driver& driver, Arguments& arguments) {
    const std::string_view name = arguments.Word();
    const Key key = Known(ParseKey(name), name);
    Press(driver, arguments, [=](bool down) { Service<InputInjector>().SetKey(key, down); });
}

/// Two fractions of the screen, from the bottom left.
Vector2 ReadPoint(Arguments& arguments) {
    const Vector2 fractions{arguments.Number(), arguments.Number()};
    return Scale(fractions, Service<Screen>().Size());
}

void UseMouse(Driver& driver, Arguments& arguments) {
    const std::string name = ToLower(arguments.Word());
    const TextMap<MouseButton> buttons{
        {"left", MouseButton::Left}, {"right", MouseButton::Right}, {"middle", MouseButton::Middle}};
    if (buttons.contains(name))
        return Press(driver, arguments,
                     [&](bool down) { Service<InputInjector>().SetMouseButton(buttons.at(name), down); });
    if (name == "move")
        Service<InputInjector>().MoveMouseTo(ReadPoint(arguments));
    else if (name == "wheel")
        Service<InputInjector>().Scroll(arguments.Number());
    else
        throw CommandError("expected left, right, middle, move or wheel");
    driver.RunFrame();
}

void Look(Driver& driver, Arguments& arguments) {
    // Scripts give the motion as a mouse reports it, with y down.
    const Vector2 pixels{arguments.Number(), -arguments.Number()};
    Service<InputInjector>().MoveMouseBy(pixels);
    driver.RunFrame();
}

void UseFinger(Driver& driver, Arguments& arguments) {
    const std::string_view phase = arguments.Word();
    const int finger = RoundToInt(arguments.Number());
    const Vector2 point = ReadPoint(arguments);
    InputInjector& user = Service<InputInjector>();
    if (phase == "down")
        user.TouchDown(finger, point);
    else if (phase == "move")
        user.TouchMove(finger, point);
    else if (phase == "up")
        user.TouchUp(finger, point);
    else
        throw CommandError("expected down, move or up");
    driver.RunFrame();
}

void UsePad(Driver& driver, Arguments& arguments) {
    std::optional<VirtualGamepad>& pad = Service<ScriptPad>().pad;
    const std::string_view name = arguments.Word();
    if (name == "attach") {
        const std::string_view style = arguments.IsEmpty() ? "XboxOne" : arguments.Word();
        pad.emplace(Known(ParseEnum<DeviceStyle>(style), style));
        driver.RunFrame();
    } else if (name == "detach") {
        pad.reset();
        driver.RunFrame();
    } else if (name == "gyro" && pad) {
        // Radians a second: about the pad's x axis as it tips up, about y as it turns left.
        const float tip = arguments.Number();
        const float turn = arguments.Number();
        pad->SetRotationRate({tip, turn, 0});
        driver.RunFrame();
    } else if (pad) {
        const GamepadControl control = Known(ParseEnum<GamepadControl>(name), name);
        Press(driver, arguments, [&](bool down) { pad->Set(control, down ? 1 : 0); });
    } else {
        throw CommandError("no pad is attached");
    }
}

/// `focus lost|gained`: as when the player switches to another window and back.
void SetFocus(Driver& driver, Arguments& arguments) {
    const std::string_view how = arguments.Word();
    if (how != "lost" && how != "gained")
        throw CommandError("expected lost or gained");
    Service<InputInjector>().SetFocused(how == "gained");
    driver.RunFrame();
}

/// `cursor captured|free`: the mouse is held by the game for looking, or free to point, within a second.
void ExpectCursor(Driver& driver, Arguments& arguments) {
    const std::string_view how = arguments.Word();
    if (how != "captured" && how != "free")
        throw CommandError("expected captured or free");
    const bool captured = how == "captured";
    driver.RunUntil([&] { return Service<Input>().IsMouseCaptured() == captured; }, 1,
                    fmt::format("the mouse to be {}", how));
}

void TypeText(Driver& driver, Arguments& arguments) {
    Service<InputInjector>().Type(arguments.Rest());
    driver.RunFrame();
}

} // namespace

void AddInputCommands(Driver& driver) {
    driver.AddCommand("key", PressKey);
    driver.AddCommand("mouse", UseMouse);
    driver.AddCommand("look", Look);
    driver.AddCommand("touch", UseFinger);
    driver.AddCommand("pad", UsePad);
    driver.AddCommand("type", TypeText);
    driver.AddCommand("focus", SetFocus);
    driver.AddCommand("cursor", ExpectCursor);
}

} // namespace tools
