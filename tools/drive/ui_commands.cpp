#include "game/ui/framework/api/ui_component.h"
#include "game/ui/hud/api/hud_settings_screen.h"
#include "platform/base/type_name.h"
#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_inspector.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace platform;

namespace {

constexpr float k_defaultWaitSeconds = 30;
/// An element may still be sliding in when its screen begins to take input.
constexpr double k_settleSeconds = 1;

bool TakesInput(const Component& screen) {
    const CanvasGroup* group = screen.Object().Find<CanvasGroup>();
    return screen.IsActiveAndEnabled() && (!group || (group->BlocksPointer() && group->IsInteractable()));
}

/// Runs until `findProblem` finds none, and fails with the last one if that takes too long.
void Settle(Driver& driver, const std::function<std::optional<std::string>()>& findProblem) {
    const double end = Time::Real() + k_settleSeconds;
    while (const std::optional<std::string> problem = findProblem()) {
        if (Time::Real() >= end)
            throw CommandError(*problem);
        driver.RunFrame();
    }
}

std::string NotVisible(std::string_view name) {
    return fmt::format("no element named '{}' is visible", name);
}

void Expect(Driver& driver, Arguments& arguments) {
    const std::string_view name = arguments.Word();
    const std::string_view expected = arguments.Rest();
    Settle(driver, [&]() -> std::optional<std::string> {
        const std::optional<VisibleElement> element = FindVisibleElement(name);
        if (!element)
            return NotVisible(name);
        const std::string shown = VisibleTextWithin(*element->object);
        if (ToLower(shown).find(ToLower(expected)) == shown.npos)
            return fmt::format("{} shows '{}'", element->path, shown);
        return std::nullopt;
    });
}

/// `at NAME X Y [WIDTH]`: the element's centre stands there, as fractions of the screen from the bottom left, and it is
/// so wide, as a fraction of the screen's width, each to within 2 %.
void ExpectPlace(Driver& driver, Arguments& arguments) {
    constexpr float k_tolerance = 0.02f;
    const std::string_view name = arguments.Word();
    const Vector2 expected{arguments.Number(), arguments.Number()};
    const std::optional<float> width = arguments.IsEmpty() ? std::nullopt : std::optional(arguments.Number());
    Settle(driver, [&]() -> std::optional<std::string> {
        const std::optional<VisibleElement> element = FindVisibleElement(name);
        if (!element)
            return NotVisible(name);
        const Vector2 screen = Service<Screen>().Size();
        const Vector2 centre{element->rect.Center().x / screen.x, element->rect.Center().y / screen.y};
        if (std::abs(centre.x - expected.x) > k_tolerance || std::abs(centre.y - expected.y) > k_tolerance)
            return fmt::format("{} stands at {:.3f} {:.3f}", element->path, centre.x, centre.y);
        if (const float shown = element->rect.width / screen.x; width && std::abs(shown - *width) > k_tolerance)
            return fmt::format("{} is {:.3f} wide", element->path, shown);
        return std::nullopt;
    });
}

/// A label tells what its text measured and whether it was cut, against its `rect`; a picture its source's size and how
/// it is fitted to the `rect`.
void Dump(Driver&, Arguments& arguments) {
    Node elements = Node::MakeArray();
    for (const VisibleElement& element : ListVisibleElements()) {
        Node& entry = elements.Push(Node::MakeMap({{"path", element.path},
                                                   {"rect", WriteValue(element.rect)},
                                                   {"text", element.text},
                                                   {"clickable", element.clickable}}));
        if (element.textRect) {
            entry.Set("text_size", WriteValue(element.textRect->Size()));
            entry.Set("clipped", element.clipped);
        }
        if (element.pictureSize) {
            entry.Set("picture_size", WriteValue(*element.pictureSize));
            entry.Set("fit", std::string(element.pictureFit));
        }
    }
    WriteOutput(arguments.Rest(), elements);
}

/// Opens a screen as the screen that leads to it would, for screens whose way in is not laid out yet.
void Show(Driver& driver, Arguments& arguments) {
    const std::string_view className = arguments.Word();
    const Registry::Class* type = World::Get().Types().FindComponent(className);
    if (!type)
        throw CommandError(fmt::format("there is no class named '{}'", className));
    for (Component* component : World::Get().FindAll<Component>(Inactive::Include)) {
        auto* screen = dynamic_cast<game::UIComponent*>(component);
        if (!screen || typeid(*component) != *type->info)
            continue;
        screen->Show(true);
        if (auto* editor = dynamic_cast<game::IHUDSettingsScreen*>(component))
            editor->Bind();
        driver.RunFrame();
        return;
    }
    throw CommandError(fmt::format("there is no screen of class '{}'", className));
}

} // namespace

void WaitForScreen(Driver& driver, std::string_view className, double seconds) {
    const Registry::Class* type = World::Get().Types().FindComponent(className);
    if (!type)
        throw CommandError(fmt::format("there is no class named '{}'", className));
    const auto isReady = [&](const Component* component) {
        return typeid(*component) == *type->info && TakesInput(*component);
    };
    driver.RunUntil([&] { return std::ranges::any_of(World::Get().FindAll<Component>(), isReady); }, seconds,
                    className);
}

void ClickElement(Driver& driver, std::string_view name) {
    std::optional<VisibleElement> element;
    Settle(driver, [&]() -> std::optional<std::string> {
        element = FindVisibleElement(name);
        return element ? WhyNotClickable(*element) : NotVisible(name);
    });
    InputInjector& user = Service<InputInjector>();
    user.MoveMouseTo(element->rect.Center());
    for (const bool down : {true, false}) {
        user.SetMouseButton(MouseButton::Left, down);
        driver.RunFrame();
    }
}

void AddUiCommands(Driver& driver) {
    driver.AddCommand("wait", [](Driver& driver, Arguments& arguments) {
        const std::string_view name = arguments.Word();
        const double seconds = arguments.NumberOr(k_defaultWaitSeconds);
        // A path names an element, such as a banner, that comes and goes within a screen.
        if (name.find('/') != name.npos)
            driver.RunUntil([&] { return FindVisibleElement(name).has_value(); }, seconds, name);
        else
            WaitForScreen(driver, name, seconds);
    });
    driver.AddCommand("click", [](Driver& driver, Arguments& arguments) { ClickElement(driver, arguments.Rest()); });
    driver.AddCommand("expect", Expect);
    driver.AddCommand("at", ExpectPlace);
    driver.AddCommand("dump", Dump);
    driver.AddCommand("show", Show);
}

} // namespace tools
