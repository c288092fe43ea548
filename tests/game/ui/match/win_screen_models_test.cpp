#include "game/data/api/character_config.h"
#include "game/data/api/character_data.h"
#include "game/match/match_flow.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

class WinScreenModels : public MatchFlow {
protected:
    static WinScreenCharacterDisplay& Display(std::string_view name) {
        return UI()
            .ComponentOf<IWinScreen>()
            .Object()
            .FindChild(fmt::format("Team/{}", name))
            ->Require<WinScreenCharacterDisplay>();
    }
    static std::string ModelOf(const CharacterData& character) {
        return TryGetCharacterConfig(character.characterId)->previewModelName;
    }
    static std::string Shown(std::string_view name) {
        const EntityPreview* model = Display(name).LoadedModel();
        return model ? model->Object().Name() : "";
    }
};

TEST_F(WinScreenModels, ATeamShowsThePlayerAndATeammateInPlaceOfThePodium) {
    Play("team_royale");
    QuietBots();
    UI().Show<IWinScreen>(true);
    ASSERT_TRUE(RunUntil([] { return Display("You").LoadedModel() && Display("Friend").LoadedModel(); }, 3));
    EXPECT_FALSE(UI().CharacterPreviewEnabled());
    EXPECT_EQ(Shown("You"), ModelOf(Local()));
    EXPECT_FALSE(Display("Alone").Object().IsActiveSelf());
    EXPECT_EQ(Display("You").LoadedModel()->Meshes()[0].meshRenderer->Object().Layer(), 19)
        << "on the world-space UI layer";

    // Leaving the screen takes the models with it.
    const Ref<EntityPreview> you = Display("You").LoadedModel();
    UI().Show<IModeScreen>(true);
    RunFrame();
    EXPECT_EQ(you.Get(), nullptr);
}

TEST_F(WinScreenModels, AlonePlayerStandsOnTheLobbysPodium) {
    Play("battle_royale");
    QuietBots();
    UI().Show<IWinScreen>(true);
    RunFrames(3);
    EXPECT_TRUE(UI().CharacterPreviewEnabled());
    for (const char* display : {"You", "Friend", "Alone"})
        EXPECT_FALSE(Display(display).Object().IsActiveSelf()) << display;
}

TEST_F(WinScreenModels, OnlyTheSeventhBattlesResultOffersToBeRidOfAdvertisements) {
    Play("battle_royale");
    QuietBots();
    for (const int battles : {6, 7}) {
        Profile().TotalBattles.Set(battles);
        UI().Show<IWinScreen>(true);
        const bool offered = RunUntil([] { return UI().IsShown<INoAdsScreen>(); }, 5);
        EXPECT_EQ(offered, battles == 7) << battles;
        UI().Hide<INoAdsScreen>(true);
        UI().Show<IModeScreen>(true);
        RunFrame();
    }
}

} // namespace
} // namespace game
