/*
 * Drives a first launch through the tutorial, mixing injected mouse and key input with direct
 * button events. The fixture's constructor has to reach the first step before a test body starts,
 * and ClickThroughToTheShootingMode must run before a test can deal with the weapon choice.
 * Progress is read from the name of the object that holds the running step, so those names and the
 * element paths tie the tests to the scene.
 */
#include "game/app/api/session.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/tutorial_compas.h"
#include "game/match/shortcuts.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/tutorial/tutorial_states.h"
#include "game/ui/match/tutorial/tutorial_window.h"
#include "game/world/loot/loot_box.h"
#include "platform/input/input_injector.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

/// A new player's first start, which goes straight into the tutorial.
class TutorialTest : public GameTest {
protected:
    TutorialTest() {
        LaunchToLobby(/*skipTutorial=*/false);
        if (!RunUntil([] { return StepNamed("Welcome"); }, 60))
            throw std::runtime_error("the tutorial did not reach its first step");
    }

    static TutorialWindow& Window() { return dynamic_cast<TutorialWindow&>(UI().ComponentOf<ITutorialWindow>()); }

    /// Whether the running step is the one on the object of that name.
    static bool StepNamed(std::string_view name) {
        // Window() casts by reference and throws on a mismatch, so a hidden window is answered
        // first and a poll may begin before it opens.
        if (!UI().IsShown<ITutorialWindow>())
            return false;
        // With no current state, or one that is not a Component, the cast gives null and the
        // answer is false.
        const auto* step = dynamic_cast<const Component*>(Window().Steps().CurrentState());
        return step && step->Object().Name() == name;
    }

    static GameObject& Element(std::string_view path) { return *FindVisibleElement(path).value().object; }
    static void Press(std::string_view path) { Element(path).Require<Button>().OnClickEvent(); }
    static Settings& UserSettings() { return Game::CoreHandle().Session().Settings; }

    // A failed ASSERT in here leaves this helper alone; the calling test goes on.
    void ClickThroughToTheShootingMode() {
        m_user.SetMouseButton(MouseButton::Left, true);
        RunFrames(3);
        EXPECT_TRUE(StepNamed("Welcome")) << "a press alone does not end the step";
        m_user.SetMouseButton(MouseButton::Left, false);
        ASSERT_TRUE(RunUntil([] { return StepNamed("ShootingMode"); }, 1));
    }

    InputInjector m_user;
};

TEST_F(TutorialTest, WalksThroughItsStepsInOrder) {
    // The order of the compass's children matters: child 0 is the box's beacon, child 1, read at
    // the end, the enemies'.
    const GameObject& toBox = *Gameplay().tutorialCompas->Object().Children()[0];
    EXPECT_TRUE(toBox.IsActiveSelf()) << "the box's beacon is on from the start";
    ClickThroughToTheShootingMode();

    // Automatic fire is on beforehand, so the false read after Select shows that the choice was
    // carried over.
    EXPECT_TRUE(UserSettings().AutoFireWeapons.Value());
    EXPECT_TRUE(Element("ShootingMode/Choice/Box/Modes/Auto/Check").IsActiveSelf());
    Press("ShootingMode/Choice/Box/Modes/Manual");
    Press("ShootingMode/Choice/Box/Select");
    ASSERT_TRUE(RunUntil([] { return StepNamed("LootBox"); }, 1));
    EXPECT_FALSE(UserSettings().AutoFireWeapons.Value()) << "manual fire was chosen";

    ASSERT_EQ(Gameplay().ActualLootBoxes().size(), 1u);
    Gameplay().ActualLootBoxes().front()->OpenLootBoxByActor(*Gameplay().LocalUserCharacterData()->characterHandler);
    ASSERT_TRUE(RunUntil([] { return StepNamed("Enemies"); }, 5));
    EXPECT_TRUE(RunUntil([] { return Gameplay().CharactersData().size() > 1; }, 5)) << "the enemies come in";
    EXPECT_TRUE(RunUntil([] { return Gameplay().tutorialCompas->Object().Children()[1]->IsActiveSelf(); }, 5))
        << "and their beacon shows where";
}

TEST_F(TutorialTest, TheShootingModeStepGivesUpAfterItsTimeWithAutomaticFireApplied) {
    ClickThroughToTheShootingMode();
    // The step must outlast 29 seconds and be gone within 2 more, which puts its limit between 29
    // and 31.
    RunSeconds(29);
    EXPECT_TRUE(StepNamed("ShootingMode"));
    ASSERT_TRUE(RunUntil([] { return StepNamed("LootBox"); }, 2));
    EXPECT_TRUE(UserSettings().AutoFireWeapons.Value());
}

TEST_F(TutorialTest, TheBackKeyLeavesTheWindowOpen) {
    m_user.Tap(Key::Escape);
    RunFrames(5);
    EXPECT_TRUE(UI().IsShown<ITutorialWindow>());
}

} // namespace
} // namespace game
