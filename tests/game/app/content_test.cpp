/*
 * Initialises the game's configuration, then has the asset store validate its contents and expects
 * no complaints.
 */
#include "game/support/game_test.h"

namespace game {
namespace {

using Content = GameTest;

TEST_F(Content, EveryAssetLoadsAndIsValid) {
    Game::Config().Init();
    EXPECT_THAT(GetAssets().ValidateAll(), testing::IsEmpty());
}

} // namespace
} // namespace game
