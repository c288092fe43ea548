/*
 * Sets up and tears down the game around a test. The wiring is made anew for each world, while the
 * data folder outlives restarts, and start-up is driven by running frames until a condition holds.
 */
#include "game/support/game_test.h"

#include "game/app/api/application_state_context.h"
#include "game/app/api/loop.h"
#include "game/module.h"
#include "game/profile/api/user_profile.h"

namespace game {

GameTest::GameTest() {
    m_wiring.SetUp({.dataFolder = DataFolder()});
}

GameTest::~GameTest() {
    // The world is taken down here, because the wiring and the folder are destroyed before the
    // base class's destructor runs.
    EndLife();
    DestroyWorld();
}

GameCoreHandle& GameTest::MakeBareHub() {
    GameObject& object = InstantiateYaml(
        "{AudioListener: , AudioSource: , GameCoreHandle: {audioListener: ., audioSourceForWarmup: .}}");
    GameCoreHandle& hub = object.Require<GameCoreHandle>();
    hub.Provide<Loop>().Initialize(object);
    return hub;
}

void GameTest::LaunchToLobby(bool skipTutorial) {
    LaunchGame();
    ASSERT_TRUE(RunUntil([] { return Game::CoreHandle().IsFullInitialized(); }));
    // Set once the profile is ready but before the first state is entered.
    if (skipTutorial)
        Profile().tutorialNeed = false;
    ASSERT_TRUE(RunUntil([] { return Game::State().CurrentState() != nullptr; }));
}

void GameTest::RestartAs(std::string_view device, const std::filesystem::path& settingsFile) {
    RestartWorld();
    program::Options options{.dataFolder = DataFolder() / device};
    options.settingsFile = settingsFile;
    m_wiring.SetUp(options);
}

void GameTest::Restart() {
    RestartWorld();
    m_wiring.SetUp({.dataFolder = DataFolder()});
}

} // namespace game
