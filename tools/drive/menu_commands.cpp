#include <array>
#include <map>
#include <random>
#include <set>

#include "game/app/api/game.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/input/input_injector.h"
#include "platform/rooms/network.h"
#include "platform/ui/ui_inspector.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace game;
using namespace platform;

namespace {

/// Each step is given this long to take effect, about what a quick player leaves between presses.
constexpr double k_stepSeconds = 0.15;
constexpr float k_defaultWaitSeconds = 30;
/// One in so many steps is the back key, whatever is on the screen.
constexpr int k_backKeyOdds = 6;
/// How long a player waits for a screen that is still sliding in before pressing back.
constexpr double k_patienceSeconds = 2;
/// A place that the player cannot leave in this many steps, back key included, is a dead end.
constexpr int k_deadEndSteps = 300;

/// The active screen and the windows open over it, which together are where the player is.
std::string Place() {
    IUIManager& ui = UI();
    std::string place = ui.ActiveScreen.Value() ? ui.ActiveScreen.Value()->Object().Name() : "no screen";
    for (const Ref<WindowBase>& window : ui.OpenedWindows())
        if (window)
            place += " + " + window->Object().Name();
    return place;
}

/// What a click would reach now, less what the script asked to avoid.
std::vector<VisibleElement> Targets(const std::vector<std::string>& avoided) {
    std::vector<VisibleElement> targets;
    for (VisibleElement& element : ListVisibleElements()) {
        const bool isAvoided = std::ranges::any_of(
            avoided, [&](const std::string& path) { return element.path.find(path) != std::string::npos; });
        if (element.clickable && !isAvoided && !WhyNotClickable(element))
            targets.push_back(std::move(element));
    }
    return targets;
}

void Click(Driver& driver, const VisibleElement& element) {
    InputInjector& user = Service<InputInjector>();
    user.MoveMouseTo(element.rect.Center());
    for (const bool down : {true, false}) {
        user.SetMouseButton(MouseButton::Left, down);
        driver.RunFrame();
    }
}

void PressBack(Driver& driver) {
    InputInjector& user = Service<InputInjector>();
    for (const bool down : {true, false}) {
        user.SetKey(Key::Escape, down);
        driver.RunFrame();
    }
}

void CheckBalance(int step) {
    const UserProfile& profile = Profile();
    if (profile.Gold.Value() < 0 || profile.Ruby.Value() < 0)
        throw CommandError(fmt::format("after step {} the balance is {} gold, {} rubies", step, profile.Gold.Value(),
                                       profile.Ruby.Value()));
}

/// The script's `avoid` lines, for the next `wander`.
struct Avoided {
    std::vector<std::string> paths;
};

/// `wander STEPS SEED`: so many presses, each on a control picked at random among those that a click reaches now, or
/// of the back key. It fails on an error, on a negative balance, and on a place that it cannot leave.
void Wander(Driver& driver, Arguments& arguments, const Avoided& avoided) {
    const int steps = static_cast<int>(arguments.Number());
    std::mt19937 random(static_cast<std::mt19937::result_type>(arguments.NumberOr(1)));
    if (!Game::HasCoreHandle() || !Game::CoreHandle().HasUI())
        driver.RunFrame();

    std::map<std::string, int> visits;
    std::set<std::string> left;
    std::string place = Place();
    int stepsHere = 0;
    for (int step = 1; step <= steps; ++step) {
        std::vector<VisibleElement> targets = Targets(avoided.paths);
        for (const double end = Time::Real() + k_patienceSeconds; targets.empty() && Time::Real() < end;) {
            driver.RunFrame();
            targets = Targets(avoided.paths);
        }
        const auto pick = std::uniform_int_distribution<std::size_t>(0, targets.size() * k_backKeyOdds / 5)(random);
        if (pick < targets.size()) {
            LogInfo("wander {}: {} / click {}", step, place, targets[pick].path);
            Click(driver, targets[pick]);
        } else {
            LogInfo("wander {}: {} / back", step, place);
            PressBack(driver);
        }
        driver.RunSeconds(k_stepSeconds);
        CheckBalance(step);

        const std::string now = Place();
        if (now != place) {
            left.insert(place);
            ++visits[now];
            place = now;
            stepsHere = 0;
        } else if (++stepsHere >= k_deadEndSteps) {
            throw CommandError(
                fmt::format("dead end at step {}: nothing left '{}' in {} steps", step, place, stepsHere));
        }
    }
    std::string summary;
    for (const auto& [visited, count] : visits)
        summary += fmt::format("\n  {} x{}{}", visited, count, left.contains(visited) ? "" : " (not left)");
    fmt::print("wander: {} steps through {} places:{}\n", steps, visits.size(), summary);
}

/// `appear NAME [SECONDS]`: runs until an element of that name or path is visible, 30 s at most by default.
void Appear(Driver& driver, Arguments& arguments) {
    const std::string name(arguments.Word());
    driver.RunUntil([&] { return FindVisibleElement(name).has_value(); }, arguments.NumberOr(k_defaultWaitSeconds),
                    name);
}

/// `team FILE`: the room and each character's team, as this client sees them.
void WriteTeams(Driver&, Arguments& arguments) {
    Node characters = Node::MakeArray();
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<GameplayData>())
        for (const auto& record : Game::CoreHandle().GameplayData().CharactersData())
            characters.Push(
                Node::MakeMap({{"name", record->nickName},
                               {"team", std::string(EnumName(record->team))},
                               {"local", record->characterHandler && record->characterHandler->IsLocalActor()}}));
    const Room* room = Service<Network>().CurrentRoom();
    WriteOutput(arguments.Rest(),
                Node::MakeMap({{"room", room ? Node(room->Name()) : Node()}, {"characters", characters}}));
}

/// The lobby's pop-ups that offer something, each with its close button.
constexpr std::array k_popUps{"LaunchOfferWindow", "StarterPackOfferWindow", "NewbiePackOfferWindow", "PremiumWindow",
                              "SocialWindow"};

} // namespace

void DismissPopUps(Driver& driver, double seconds, bool overAnyScreen) {
    const auto shownPopUps = [] {
        std::vector<std::string_view> shown;
        for (const Ref<WindowBase>& window : UI().OpenedWindows())
            for (const char* name : k_popUps)
                if (window && window->Object().Name() == name)
                    shown.emplace_back(name);
        return shown;
    };
    // Two may be open at once, the later over the earlier: the one to close is the one whose close button takes the
    // click. A close button shows only after a delay.
    const auto closable = [](std::span<const std::string_view> popUps) -> std::optional<std::string> {
        for (const std::string_view popUp : popUps) {
            const std::string close = std::string(popUp) + "/Box/Close";
            const std::optional<VisibleElement> button = FindVisibleElement(close);
            if (button && !WhyNotClickable(*button))
                return close;
        }
        return std::nullopt;
    };
    const auto isMainMenuFree = [&] {
        return shownPopUps().empty() && UI().IsActiveScreen<IMainMenuScreen>() && UI().OpenedWindows().empty() &&
               Targets({}).size() > 0;
    };
    // The first command of a script may come before the lobby has its screens.
    driver.RunUntil([] { return Game::HasCoreHandle() && Game::CoreHandle().HasUI(); }, seconds, "the lobby's screens");
    const double end = Time::Real() + seconds;
    while (!isMainMenuFree() && !(overAnyScreen && shownPopUps().empty())) {
        if (Time::Real() >= end)
            throw CommandError(fmt::format("the main menu was not free within {} s", seconds));
        if (const std::vector<std::string_view> popUps = shownPopUps(); !popUps.empty()) {
            std::optional<std::string> close;
            driver.RunUntil([&] { return (close = closable(shownPopUps())).has_value(); }, k_defaultWaitSeconds,
                            fmt::format("a close button of {}", popUps.front()));
            ClickElement(driver, *close);
        }
        driver.RunFrame();
    }
}

void AddMenuCommands(Driver& driver) {
    driver.AddCommand("dismiss", [](Driver& driver, Arguments& arguments) {
        DismissPopUps(driver, arguments.NumberOr(k_defaultWaitSeconds), /*overAnyScreen=*/false);
    });
    driver.AddCommand("appear", Appear);
    driver.AddCommand("team", WriteTeams);
    auto avoided = std::make_shared<Avoided>();
    driver.AddCommand("avoid",
                      [avoided](Driver&, Arguments& arguments) { avoided->paths.emplace_back(arguments.Rest()); });
    driver.AddCommand("wander",
                      [avoided](Driver& driver, Arguments& arguments) { Wander(driver, arguments, *avoided); });
}

} // namespace tools
