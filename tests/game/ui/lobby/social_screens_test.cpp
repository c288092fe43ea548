/*
 * Tests the lobby's account, quest, friend, rating, region and rank screens. The plain tests check
 * the functions that make texts, request paths and scroll positions, with no game running. The
 * fixture's tests launch into the main menu, prepare the profile, open a screen and check what
 * that opening pays, shows or refuses. Quest rewards and rank rewards are handed out because a
 * screen opens, so the state has to be prepared first, and a screen has to be left and shown again
 * for its opening to run once more.
 */
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/meta/api/leagues_system.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/account/account_screen.h"
#include "game/ui/lobby/friends/friends_screen.h"
#include "game/ui/lobby/rank/league_widgets.h"
#include "game/ui/lobby/rank/rank_screen.h"
#include "game/ui/lobby/rating/players_rating_screen.h"
#include "game/ui/lobby/region/region_screens.h"
#include "game/ui/lobby/tasks/daily_task_screen.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/effects.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/input_field.h"

namespace game {
namespace {

// A zero divisor gives a full ratio when there is something to divide and zero when there isn't: 5
// of 0 reads 100,0 as a percentage, 3 of 0 reads 1,0 as a ratio, and 0 of 0 reads 0,0 in both.
// Thirty of twenty would be 150 percent and is held at 100.
TEST(SocialTexts, AccountRatiosRoundHalvesAwayAndUseACommaWithZeroDivisorsGuarded) {
    EXPECT_EQ(AccountRatioText(HeadshotPercent(7, 20)), "35,0");
    EXPECT_EQ(AccountRatioText(HeadshotPercent(5, 0)), "100,0");
    EXPECT_EQ(AccountRatioText(HeadshotPercent(0, 0)), "0,0");
    EXPECT_EQ(AccountRatioText(HeadshotPercent(30, 20)), "100,0") << "clamped";
    EXPECT_EQ(AccountRatioText(WinOrKillRatio(20, 8)), "2,5");
    EXPECT_EQ(AccountRatioText(WinOrKillRatio(9, 2)), "4,5");
    EXPECT_EQ(AccountRatioText(WinOrKillRatio(3, 0)), "1,0");
    EXPECT_EQ(AccountRatioText(WinOrKillRatio(0, 0)), "0,0");
    EXPECT_EQ(AccountRatioText(0.25f), "0,3") << "a half goes away from zero, unlike printf's";
    EXPECT_EQ(AccountRatioText(WinOrKillRatio(1, 3)), "0,3");
}

// Progress is cut down to whole steps, so 4.7 of 10 reads 4, but the target keeps its fraction.
// The gain within a match goes to the nearest even number on a half: 2.5 gives 2 and 3.5 gives 4.
TEST(SocialTexts, TaskTextsFloorTheProgressAndRoundTheMatchHalfToEven) {
    EXPECT_EQ(TaskProgressText(4.7f, 10), "4/10");
    EXPECT_EQ(TaskProgressText(0, 2.5f), "0/2.5");
    EXPECT_EQ(TaskInGameProgressText(2.5f), "+2");
    EXPECT_EQ(TaskInGameProgressText(3.5f), "+4");
    // The multiplier counts only for premium players, and the fraction is dropped: 25 times 1.5 is
    // 37.5 and pays 37.
    EXPECT_EQ(TaskRewardAmount({EResourceType::Gold, 25}, /*premium=*/true, 1.5f), 37);
    EXPECT_EQ(TaskRewardAmount({EResourceType::Gold, 25}, /*premium=*/false, 1.5f), 25);
}

TEST(SocialTexts, AFriendRequestNeedsAnotherPlayersNineteenCharacterId) {
    const std::string own = "1111111111111111111";
    // The player's own id is refused although its form is right. The last id takes nineteen bytes
    // in UTF-8 but has only eighteen characters, so a check that counted bytes would wrongly let
    // it through.
    const std::pair<std::string_view, bool> cases[] = {
        {"", false},  {"123456789012345678", false}, {"12345678901234567890", false},
        {own, false}, {"1234567890123456789", true}, {"ñ23456789012345678", false} /* 18 units */,
    };
    for (const auto& [id, sendable] : cases)
        EXPECT_EQ(FriendIdRefusal(id, own).empty(), sendable) << id;
}

// An empty region leaves its parameter out altogether. A chosen value is percent-encoded, because
// a bare ampersand would begin another parameter and a bare hash would cut the rest off as a
// fragment.
TEST(SocialTexts, LeaderboardRequestsEncodeWhatThePlayerChose) {
    EXPECT_EQ(TopPlayersEndpoint(""), "getTopPlayers");
    EXPECT_EQ(TopPlayersEndpoint("eu"), "getTopPlayers?region=eu");
    EXPECT_EQ(TopPlayersEndpoint("a&b=c"), "getTopPlayers?region=a%26b%3Dc");
    EXPECT_EQ(PlayerStatsEndpoint("id 1", ""), "getPlayerStats?userId=id%201");
    EXPECT_EQ(PlayerStatsEndpoint("7", "us#"), "getPlayerStats?userId=7&region=us%23");
}

TEST(SocialTexts, TheRatingTitleNamesTheMonthOfTheDate) {
    // 2026-03-01 and 2026-12-31 23:59:59.
    const Ticks march = k_unixEpoch + Ticks{20513} * k_ticksPerDay;
    EXPECT_EQ(MonthKey(march), "march");
    EXPECT_EQ(YearOf(march), 2026);
    // Day 20818 is the last of the year; adding a day less one second gives its final second. One
    // second more has to land in the next year, which checks the border from both sides.
    const Ticks lastSecond = k_unixEpoch + Ticks{20818} * k_ticksPerDay + k_ticksPerDay - k_ticksPerSecond;
    EXPECT_EQ(MonthKey(lastSecond), "december");
    EXPECT_EQ(YearOf(lastSecond + k_ticksPerSecond), 2027);
}

TEST(SocialLayout, RegionsGoTwoToAColumnAndTheLadderCentresWithinItsRange) {
    const int columns[] = {0, 0, 1, 1, 2};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(RegionButtonColumn(k), columns[k]) << k;
    // The item's middle is at 1000 plus 100, and half the view is 500, so the content has to move
    // 600 of the 2000 it can scroll, which is 0.3. An item at the start would need -400 and is
    // held at 0, and one at 2900 would need 2500 and is held at 1.
    EXPECT_FLOAT_EQ(CenteringScrollPosition(1000, 200, 3000, 1000), 0.3f);
    EXPECT_FLOAT_EQ(CenteringScrollPosition(0, 200, 3000, 1000), 0);
    EXPECT_FLOAT_EQ(CenteringScrollPosition(2900, 200, 3000, 1000), 1);
    // Here the content can't scroll at all, so its range is negative or zero and dividing by it
    // has to be avoided.
    EXPECT_FLOAT_EQ(CenteringScrollPosition(500, 200, 800, 1000), 0) << "content narrower than the view";
    EXPECT_FLOAT_EQ(CenteringScrollPosition(500, 200, 1000, 1000), 0) << "no range to scroll";
}

class SocialScreens : public GameTest {
protected:
    SocialScreens() {
        LaunchToLobby();
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
        RunSeconds(1);
    }

    // The list is opened for editing, so changes made through the reference go straight into the
    // profile.
    static std::vector<TaskData>& Tasks() { return Profile().DailyTaskData.Edit().tasks; }

    // Marks a quest as done without playing it, using the configured target as its progress. The
    // flag for a received reward is left alone, so the payment is still due when the screen opens.
    static void Finish(std::size_t index) {
        TaskData& task = Tasks().at(index);
        task.taskValueProgress =
            Game::Config().dailyTasksSystemConfig->TryGetTaskConfigById(task.taskId)->valueToComplete;
        task.taskCompleted = true;
    }

    static int RewardOf(std::size_t index, float multiplier) {
        const TaskConfig& config =
            *Game::Config().dailyTasksSystemConfig->TryGetTaskConfigById(Tasks().at(index).taskId);
        // Only the first reward is counted, and the cast drops the fraction just as the game's own
        // amount does.
        return static_cast<int>(multiplier * static_cast<float>(config.rewards.front().amount));
    }

    void OpenTasks() {
        UI().Show<IDailyTaskScreen>(/*instantly=*/true);
        RunFrames(3);
    }
};

TEST_F(SocialScreens, AFinishedQuestPaysOnceWhenItsScreenOpensAndTheFlagIsKept) {
    // The chests need three and six finished quests, so the tests here count on a day with at
    // least six.
    ASSERT_GE(Tasks().size(), 6u);
    Finish(1);
    Profile().PremiumPurchased.Set(true);
    // The multiplier comes from the remote configuration, so the expected sum follows that value
    // instead of a fixed number.
    const float multiplier = Game::CoreHandle().Session().RemoteConfig().premMultQuestReward;
    const int gold = Profile().Gold.Value();
    OpenTasks();
    EXPECT_EQ(Profile().Gold.Value(), gold + RewardOf(1, multiplier));
    EXPECT_TRUE(Tasks().at(1).taskRewardReceived);

    // Leaving and coming back runs the payment on opening again, which is where a second reward
    // would show up.
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    RunFrames(2);
    OpenTasks();
    EXPECT_EQ(Profile().Gold.Value(), gold + RewardOf(1, multiplier)) << "a received quest pays no more";
    EXPECT_FALSE(Profile().DailyTasksCommonChestGiven.Value()) << "one finished quest earns no chest";
}

TEST_F(SocialScreens, ThreeFinishedQuestsGiveTheCommonChestOnceAndSixTheEpicToo) {
    for (std::size_t i = 0; i < 3; ++i)
        Finish(i);
    OpenTasks();
    RunSeconds(0.5);
    // Only half a second and a few frames have passed here. The further second takes the screen
    // past the chest's delay.
    EXPECT_FALSE(Profile().DailyTasksCommonChestGiven.Value()) << "the chest comes a second after opening";
    RunSeconds(1);
    EXPECT_TRUE(Profile().DailyTasksCommonChestGiven.Value());
    EXPECT_FALSE(Profile().DailyTasksEpicChestGiven.Value());

    // The chest waits in the reward window until the player goes through it.
    EXPECT_TRUE(UI().IsShown<IRewardWindow>());
    UI().Hide<IRewardWindow>(/*instantly=*/true);
    // Together with the first three this makes six, enough for the epic chest. The common one has
    // already been given by then.
    for (std::size_t i = 3; i < 6; ++i)
        Finish(i);
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    RunFrames(2);
    OpenTasks();
    RunSeconds(2);
    EXPECT_TRUE(Profile().DailyTasksEpicChestGiven.Value());
}

TEST_F(SocialScreens, TheLadderClaimsEveryReachedRankAndIgnoresBackMeanwhile) {
    ILeaguesSystem& leagues = Game::CoreHandle().LeaguesSystem();
    const auto& ranks = leagues.Ladder().AllRanks();
    ASSERT_GE(ranks.size(), 4u);
    // The experience is set to exactly the threshold of the third rank, so ranks 0 to 2 are
    // reached and rank 3 is not. The checks at the end look at both sides of that border.
    Profile().Exp.Set(static_cast<float>(ranks[2]->xpForReached));
    RunFrames(2);
    ASSERT_TRUE(leagues.AvailableRewards.Value());

    UI().Show<IRankScreen>(/*instantly=*/true);
    RunSeconds(1);
    RankScreen& screen = *UI().Get<RankScreen>();
    EXPECT_TRUE(screen.IsClaiming());
    EXPECT_FALSE(screen.GetBackScreenData().backScreen) << "the back key waits for the claiming";
    // A chest rank waits for its reward window to close.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The claiming stops at a reward window until it closes, so the condition closes one
            // whenever it appears and lets the next rank follow.
            if (UI().IsShown<IRewardWindow>())
                UI().Hide<IRewardWindow>(/*instantly=*/true);
            return !screen.IsClaiming();
        },
        60));
    EXPECT_FALSE(leagues.AvailableRewards.Value());
    EXPECT_TRUE(leagues.IsRewardTakenFromRank(*ranks[2]));
    EXPECT_FALSE(leagues.IsRewardTakenFromRank(*ranks[3]));
    EXPECT_TRUE(screen.GetBackScreenData().backScreen);
}

TEST_F(SocialScreens, AReadyChestGlowsWithTheTwoOutlinesOfItsRarity) {
    UI().Show<IRankScreen>(/*instantly=*/true);
    RunSeconds(0.5);
    // The first reward visual found under the screen is enough, since the test gives it its own
    // ranks below.
    RankItemRewardVisual* visual = UI().Get<RankScreen>()->Object().FindInDescendants<RankItemRewardVisual>();
    ASSERT_NE(visual, nullptr);
    const auto outline = [visual](std::string_view name) -> OutlineEffect& {
        return visual->Object().FindChild(name)->Require<OutlineEffect>();
    };
    OutlineEffect& gradient = outline("OutlineGrad");
    OutlineEffect& wave = outline("OutlineWave");
    // The rank is a copy, so the changes below don't reach the shared ladder. Both card pointers
    // are cleared so that the chest's rarity decides what is shown.
    RankConfig rank = *Game::CoreHandle().LeaguesSystem().Ladder().AllRanks().front();
    rank.itemCardForUnlock = rank.charCardForUnlock = nullptr;
    // Widths in canvas pixels; the colours are the rarity's, the wave's the lighter one.
    struct Case {
        ERarityType rarity;
        float gradientWidth, waveWidth;
        const char* chest;
    };
    // The same visual is set up again for each rarity, so every pass also checks that nothing
    // remains from the one before.
    for (const Case& each :
         {Case{ERarityType::Common, 13, 10, "Common"}, Case{ERarityType::Rare, 25.8f, 17.1f, "Rare"},
          Case{ERarityType::Epic, 20.3f, 19.9f, "Epic"}, Case{ERarityType::Legendary, 31.6f, 16.1f, "Legendary"}}) {
        SCOPED_TRACE(each.chest);
        rank.chestRarity = each.rarity;
        visual->SetupVisual_ReadyToTake(rank);
        ASSERT_TRUE(gradient.Object().IsActiveSelf());
        ASSERT_TRUE(wave.Object().IsActiveSelf());
        EXPECT_NEAR(gradient.Width(), each.gradientWidth, 1e-4);
        EXPECT_NEAR(wave.Width(), each.waveWidth, 1e-4);
        EXPECT_NE(gradient.GetColor(), wave.GetColor());
        const Sprite* chest = visual->Object().FindChild(each.chest)->Require<Image>().GetSprite();
        EXPECT_EQ(gradient.Object().Require<Image>().GetSprite(), chest) << "the outline follows the chest shown";
    }
    visual->SetupVisual_Blocked(rank);
    EXPECT_FALSE(gradient.Object().IsActiveSelf());
    EXPECT_FALSE(wave.Object().IsActiveSelf());
    // Without a rarity and with only gold to give, the rank is ready to take but has no chest to
    // outline.
    rank.chestRarity.reset();
    rank.achievementRewards = {RewardData{.resourceType = EResourceType::Gold, .amount = 100}};
    visual->SetupVisual_ReadyToTake(rank);
    EXPECT_FALSE(gradient.Object().IsActiveSelf()) << "gold has no outlines";
}

TEST_F(SocialScreens, AFriendRequestToABadIdSendsNothingAndClearsTheField) {
    UI().Show<IFriendsScreen>(/*instantly=*/true);
    RunFrames(2);
    InputField& field = FindVisibleElement("FriendsScreen/Window/Side/Id").value().object->Require<InputField>();
    // The first id is too short with or without its spaces, and the second is the player's own.
    // Both are refused before any request is made, and the field is emptied all the same.
    for (const std::string& id : {std::string("  123  "), Profile().UserProfileId.Value()}) {
        field.SetText(id);
        UI().Get<FriendsScreen>()->AddFriendByID();
        EXPECT_EQ(field.Text(), "");
        RunFrames(1);
        EXPECT_EQ(FindVisibleElement("FriendsScreen/Window/Status").value().object->Require<Label>().Text(),
                  "INVITATION FAILED");
        // The wait outlasts the status, so it is gone before the second id is tried and that pass
        // can't read the message left by the first.
        RunSeconds(1.6);
        EXPECT_FALSE(FindVisibleElement("FriendsScreen/Window/Status")) << "the status shows for a second and a half";
    }
}

} // namespace
} // namespace game
