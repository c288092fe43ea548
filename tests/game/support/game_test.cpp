#include "game/support/game_test.h"

#include "game/app/api/loop.h"

namespace game {

GameTest::GameTest() {
    m_wiring.SetUp({.dataFolder = DataFolder()});
}

GameTest::~GameTest() {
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

void GameTest::Restart() {
    RestartWorld();
    m_wiring.SetUp({.dataFolder = DataFolder()});
}

} // namespace game
