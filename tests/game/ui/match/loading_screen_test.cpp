#include "game/app/api/config.h"
#include "game/app/api/level_settings.h"
#include "game/match/api/game_mode.h"
#include "game/match/match_flow.h"
#include "game/match/modes/base/gm_base.h"
#include "game/ui/match/loading/scene_loader_screen.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

class Loading : public MatchFlow {
protected:
    static SceneLoaderScreen& Loader() {
        return dynamic_cast<SceneLoaderScreen&>(UI().ComponentOf<ISceneLoaderScreen>());
    }
};

TEST_F(Loading, EveryLevelHasAPictureOfItsOwn) {
    // A picture is a texture of its own, or a drawing that is rasterised only when it is shown.
    const auto pictureOf = [](const Sprite& sprite) -> const void* {
        return sprite.GetTexture() ? static_cast<const void*>(sprite.GetTexture()) : &sprite;
    };
    std::map<const void*, std::string> owners;
    for (const GM_Base* mode : Game::Config().gameModes)
        for (const LevelSettings* level : mode->levels) {
            ASSERT_TRUE(level->previewImg) << level->previewName;
            const auto [found, added] = owners.emplace(pictureOf(*level->previewImg), level->previewName);
            EXPECT_TRUE(added || found->second == level->previewName)
                << level->previewName << " shows the picture of " << found->second;
        }
    EXPECT_GE(owners.size(), 6u);
}

TEST_F(Loading, TheScreenShowsTheLevelBeingLoadedWithTheModesNameAndABarFromNothing) {
    // The range first: it has no result screens, so that leaving it leads straight back to the lobby.
    for (const char* mode : {"practice", "duel"}) {
        Search(mode);
        ASSERT_TRUE(RunUntil([] { return UI().IsActiveScreen<ISceneLoaderScreen>(); }, 60)) << mode;
        const IGameMode& running = *Runner().CurrentGameMode();
        EXPECT_EQ(Loader().Preview(), running.GetSyncedLevelToLoad().previewImg) << mode;
        EXPECT_EQ(Loader().ShowsModeName(), running.showModeNameOnLoader) << mode;
        // Even after a load that filled it, the bar starts from nothing.
        EXPECT_EQ(Loader().Progress(), 0.0f) << mode;
        WaitForFight();
        ASSERT_TRUE(RunUntil([] { return !Loader().Object().IsActiveSelf(); }, 5)) << "the loader hides";
        EXPECT_FALSE(Loader().ShowsModeName()) << "the name waits for the next load";
        EXPECT_GT(Loader().Progress(), 0.0f) << "the load moves the bar";
        if (std::string_view(mode) == "practice") {
            ASSERT_TRUE(Runner().TryForceExitFromCurrentGame());
            Finish();
        }
    }
}

} // namespace
} // namespace game
