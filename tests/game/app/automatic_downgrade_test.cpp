/*
 * Runs a practice match at a low simulated frame rate and watches the graphics quality setting
 * step down until it reaches the bottom, where a flag in the session is set. The second test
 * covers the cases in which the setting must stay as it is.
 */
#include "game/app/api/session.h"
#include "game/match/api/game_mode.h"
#include "game/match/shortcuts.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {
namespace {

class AutomaticDowngrade : public GameTest {
protected:
    void SetUp() override {
        LaunchToLobby();
        RunSeconds(1);
        // Leaves two steps to go, Low and VeryLow.
        Quality().Set(QualityType::Medium);
    }

    static Session& TheSession() { return Game::CoreHandle().Session(); }
    static ObservableValue<QualityType>& Quality() { return TheSession().Settings.GraphicsQuality; }

    void EnterMatch() {
        Profile().SelectedGameModeId.Set("practice");
        UI().Show<IMatchMakingScreen>(true);
        ASSERT_TRUE(RunUntil([] { return RunningMode() && RunningMode()->State() == EGameModeState::Processing; }, 60));
    }

    void RunSlowly(int seconds) {
        constexpr int framesPerSecond = 16;
        // Each frame lasts 1/16 of a second, so four seconds are 64 frames.
        for (int frame = 0; frame < seconds * framesPerSecond; ++frame)
            RunFrame(1.0 / framesPerSecond);
    }
};

TEST_F(AutomaticDowngrade, ASlowMatchStepsDownWithAPauseBetweenAndReportsTheBottom) {
    EnterMatch();
    RunSlowly(4);
    EXPECT_EQ(Quality().Value(), QualityType::Low);
    // After nine slow seconds in all the quality is still Low; the next step shows by the twelfth.
    RunSlowly(5);
    EXPECT_EQ(Quality().Value(), QualityType::Low);
    RunSlowly(3);
    EXPECT_EQ(Quality().Value(), QualityType::VeryLow);
    EXPECT_FALSE(TheSession().LowFpsConfigEventIsSent);
    RunSlowly(9);
    EXPECT_EQ(Quality().Value(), QualityType::VeryLow);
    EXPECT_TRUE(TheSession().LowFpsConfigEventIsSent);
}

TEST_F(AutomaticDowngrade, ASlowLobbyShortDipsAndALimitOfZeroChangeNothing) {
    RunSlowly(5);
    EnterMatch();
    // Five slow seconds in total, more than the four that bring a step when they come in a row, so
    // slow time must not add up across the pauses.
    for (int dip = 0; dip < 5; ++dip) {
        RunSlowly(1);
        RunSeconds(1);
    }
    // No frame rate is below zero, so even five slow seconds in a row change nothing.
    TheSession().RemoteConfig().minFPS = 0;
    RunSlowly(5);
    EXPECT_EQ(Quality().Value(), QualityType::Medium);
}

} // namespace
} // namespace game
