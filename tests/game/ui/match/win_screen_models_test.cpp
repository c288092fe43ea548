/*
 * Checks the win screen's character models, its offer to remove advertisements and its panel of
 * match figures. The tests play a match, quiet the bots and then show the screen themselves, so
 * the result does not depend on how the match ends. Models load over several frames, which is why
 * tests poll LoadedModel() or run frames before they read it. The figures count up too, so their
 * labels are read after three seconds.
 */
#include "game/data/api/character_config.h"
#include "game/data/api/character_data.h"
#include "game/match/match_flow.h"
#include "game/meta/api/leagues_system.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/match/result/win_screen_panels.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

class WinScreenModels : public MatchFlow {
protected:
    // Looks the display up anew through the current win screen; an unknown name fails on the null
    // child.
    static WinScreenCharacterDisplay& Display(std::string_view name) {
        return UI()
            .ComponentOf<IWinScreen>()
            .Object()
            .FindChild(fmt::format("Team/{}", name))
            ->Require<WinScreenCharacterDisplay>();
    }
    // Assumes that the character's id has a config, as the lookup's result is used unchecked.
    static std::string ModelOf(const CharacterData& character) {
        return TryGetCharacterConfig(character.characterId)->previewModelName;
    }
    // An empty string stands for no loaded model, so a comparison fails plainly while loading is
    // still pending.
    static std::string Shown(std::string_view name) {
        const EntityPreview* model = Display(name).LoadedModel();
        return model ? model->Object().Name() : "";
    }
};

TEST_F(WinScreenModels, ATeamShowsThePlayerAndATeammateInPlaceOfThePodium) {
    Play("team_royale");
    QuietBots();
    UI().Show<IWinScreen>(true);
    // Both displays must be filled within three seconds; checking one alone could let the other be
    // read too early.
    ASSERT_TRUE(RunUntil([] { return Display("You").LoadedModel() && Display("Friend").LoadedModel(); }, 3));
    EXPECT_FALSE(UI().CharacterPreviewEnabled());
    EXPECT_EQ(Shown("You"), ModelOf(Local()));
    EXPECT_FALSE(Display("Alone").Object().IsActiveSelf());
    EXPECT_EQ(Display("You").LoadedModel()->Meshes()[0].meshRenderer->Object().Layer(), 19)
        << "on the world-space UI layer";

    // Leaving the screen takes the models with it.
    const Ref<EntityPreview> you = Display("You").LoadedModel();
    // The reference was taken while the model existed. It must read null one frame after the
    // switch, which shows that the object was destroyed and not just hidden.
    UI().Show<IModeScreen>(true);
    RunFrame();
    EXPECT_EQ(you.Get(), nullptr);
}

TEST_F(WinScreenModels, AlonePlayerStandsOnTheLobbysPodium) {
    Play("battle_royale");
    QuietBots();
    UI().Show<IWinScreen>(true);
    RunFrames(3);
    // A player alone is shown by the character preview, so all three displays of the screen stay
    // inactive.
    EXPECT_TRUE(UI().CharacterPreviewEnabled());
    for (const char* display : {"You", "Friend", "Alone"})
        EXPECT_FALSE(Display(display).Object().IsActiveSelf()) << display;
}

TEST_F(WinScreenModels, OnlyTheSeventhBattlesResultOffersToBeRidOfAdvertisements) {
    Play("battle_royale");
    QuietBots();
    // The count is set before the screen is shown. With 6 the poll runs its full five seconds and
    // yields false, with 7 it must end early with true.
    for (const int battles : {6, 7}) {
        Profile().TotalBattles.Set(battles);
        UI().Show<IWinScreen>(true);
        const bool offered = RunUntil([] { return UI().IsShown<INoAdsScreen>(); }, 5);
        EXPECT_EQ(offered, battles == 7) << battles;
        // Both windows are put away so that the next round starts without an offer left open and
        // shows the win screen anew.
        UI().Hide<INoAdsScreen>(true);
        UI().Show<IModeScreen>(true);
        RunFrame();
    }
}

TEST_F(WinScreenModels, ASecondLoadReplacesAPendingOneAndOnlyItsModelArrives) {
    Play("team_royale");
    QuietBots();
    UI().Show<IWinScreen>(true);
    ASSERT_TRUE(RunUntil([] { return Display("Friend").LoadedModel() != nullptr; }, 3));
    // The first model has arrived by now, so the loads below compete with each other and not with
    // the screen's own.
    WinScreenCharacterDisplay& display = Display("Friend");
    std::vector<std::string> placed;
    display.OnModelPlacedEvent.Add(this, [&](EntityPreview& model) { placed.push_back(model.Object().Name()); });
    // The second call comes before any frame runs, while the first is still pending. Just the
    // ranger's model may be placed: one event, one preview under the display.
    display.StartAsyncLoadingCharacterModel("scout");
    display.StartAsyncLoadingCharacterModel("ranger");
    RunFrames(3);
    // The handler writes to a local vector, so it is removed before that vector goes.
    display.OnModelPlacedEvent.RemoveAll(this);
    ASSERT_THAT(placed, testing::ElementsAre(TryGetCharacterConfig("ranger")->previewModelName));
    EXPECT_EQ(Shown("Friend"), placed.front());
    EXPECT_EQ(display.Object().FindAllInDescendants<EntityPreview>().size(), 1u) << "only the second model";
}

class WinScreenFigures : public MatchFlow {
protected:
    // Runs before each test of this fixture, so the figures are in place when the win screen is
    // shown. Setting them by hand makes the expected texts independent of what happened in the
    // match.
    WinScreenFigures() {
        Play("team_royale");
        QuietBots();
        CharacterData& me = Local();
        me.Kills.SetValue(3);
        me.HeadShots.SetValue(2);
        // The fraction is there to be dropped: 417.8 is expected as 417, where rounding would give
        // 418.
        me.CounterInGameDamage.SetValue(417.8f);
        // Four entries for the same character count as four assists, so the figure is the length
        // of the list.
        me.assistToKillCharacters.assign(4, &me);
        me.startCharacterData.currentRankId = 255;
    }
    static GameObject& Panel() { return *UI().ComponentOf<IWinScreen>().Object().FindChild("Main/Two/You"); }
    // The order of the names here is the order of the expected texts; index 3 is the assists.
    static std::vector<std::string> Figures() {
        std::vector<std::string> shown;
        for (const char* figure : {"Kills", "Headshots", "Damage", "Assists"})
            shown.push_back(Panel().FindChild(fmt::format("Figures/{}/Value", figure))->Require<Label>().Text());
        return shown;
    }
};

TEST_F(WinScreenFigures, CountUpToTheMatchsFiguresUnderTheRankBadgeThatThePlayerBroughtAndTakeTheAssistsOnce) {
    UI().Show<IWinScreen>(true);
    RunSeconds(3);
    EXPECT_THAT(Figures(), testing::ElementsAre("3", "2", "417", "4"));
    EXPECT_TRUE(Local().assistToKillCharacters.empty()) << "counted once";
    const LeaguesSystemConfig& ladder = Game::CoreHandle().LeaguesSystem().Ladder();
    // The rank id of 255 set by the fixture is expected to show the last league's final icon,
    // while id 1 further down gets the icon of its own rank.
    EXPECT_EQ(Panel().FindChild("Header/Rank")->Require<Image>().GetSprite(), ladder.leagues.back().finalRankIcon);
    EXPECT_EQ(Panel().FindChild("Header/Nickname")->Require<Label>().Text(), Local().nickName);

    Local().startCharacterData.currentRankId = 1;
    // Binds the panel that is already showing. Kills and damage are still in the record, but the
    // list of assists was emptied by the first count.
    Panel().Require<StatisticsWinScreenDisplay>().Bind(Local(), /*isNotForceExit=*/true);
    RunSeconds(3);
    EXPECT_EQ(Figures()[3], "0") << "a second bind finds no assists left";
    EXPECT_EQ(Panel().FindChild("Header/Rank")->Require<Image>().GetSprite(), ladder.GetRankOfIndex(1)->rankIcon);
}

TEST_F(WinScreenFigures, APlayerWhoLeftSeesZerosAndKeepsTheAssists) {
    UI().Show<IWinScreen>(true);
    // Showing the screen may already have emptied the list, so it is filled again before the bind
    // under test.
    Local().assistToKillCharacters.assign(4, &Local());
    // False means that the player left: the figures stay at zero and the four assists are not
    // taken out of the record.
    Panel().Require<StatisticsWinScreenDisplay>().Bind(Local(), /*isNotForceExit=*/false);
    RunSeconds(3);
    EXPECT_THAT(Figures(), testing::ElementsAre("0", "0", "0", "0"));
    EXPECT_EQ(Local().assistToKillCharacters.size(), 4u);
}

} // namespace
} // namespace game
