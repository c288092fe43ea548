/*
 * Turns kills, destroyed objects and won matches into experience, ranks, cards and daily task
 * progress, and checks the amounts. The helpers report to the same game processor and action
 * system that a match uses, so the rewards follow by the game's own path. Points gather in the
 * match record as Player().XP and reach the profile's Exp once the match is over. Helpers that
 * touch characters need PlayMatch first, since they read the records of a running match.
 */
#include "game/character/core/api/character_enums.h"
#include "game/data/api/game_actions.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_processor.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/meta/api/leagues_system.h"
#include "game/support/player_test.h"

namespace game {
namespace {

class ProgressionTest : public PlayerTest {
protected:
    static CharacterData& Player() { return *Hub().GameplayData().LocalUserCharacterData(); }

    // Works on a copy, so erasing the player leaves the game's own list whole.
    static std::vector<CharacterData*> Enemies() {
        std::vector<CharacterData*> enemies = Hub().GameplayData().CharactersData();
        std::erase(enemies, &Player());
        return enemies;
    }

    // Puts the victim 10 units away, so that each kill has the same distance wherever the match
    // placed the two.
    static void Kill(CharacterData* victim, CharacterDamageTagDetector tag) {
        victim->latestWorldPosition = Player().latestWorldPosition + Vector3(10, 0, 0);
        Hub().GameProcessor().OnKilledActorByActor(victim, &Player(), 1, tag, nullptr);
    }

    // The action is given the address of a local, which is good only while Send runs.
    static void DestroyBigObject() {
        const GameObjectData tree{EGameObjectMassiveness::Big};
        GameActionGameObjectData::Create(&Player(), EGameActionGameObject::Destroyed, &tree).Send();
    }

    // Order matters: the first task in the list moves only for premium players.
    static void GiveTasks(const IdList& ids) {
        Profile().DailyTaskData.Edit().tasks.clear();
        for (const std::string& id : ids)
            Profile().DailyTaskData.Edit().tasks.push_back({id});
    }

    // The id must belong to a task given today, as the result is read without a check.
    static float Progress(std::string_view id) {
        return Hub().DailyTasksSystem().TryGetTaskDataById(id)->taskValueProgress;
    }
};

TEST_F(ProgressionTest, AWonMatchMovesExperienceRankCardsAndTasks) {
    PlayMatch("free_for_all");
    GiveTasks({"killDailyMedium", "retiredDailyEasy", "killDailyEasy", "headshotDailyMedium", "winDailyHard"});
    std::vector<std::string> completed;
    Hub().DailyTasksSystem().OnCompletedTaskEvent.Add(
        this, [&](const TaskConfig& task) { completed.push_back(task.taskId); });
    EXPECT_FALSE(Hub().CardsSystem().CardIsUnlocked("sticker_target"));

    const std::vector<CharacterData*> enemies = Enemies();
    Kill(enemies[0], CharacterDamageTagDetector::PlayerBodyHead);
    // (30 + 15) * 1.5 = 67.5, and the half point is dropped.
    EXPECT_EQ(Player().XP.Value(), 67) << "30 and 15 for the first kill, and half as much again for the head";
    for (CharacterData* enemy : std::span(enemies).subspan(1))
        Kill(enemy, CharacterDamageTagDetector::PlayerBodyChest);
    ASSERT_TRUE(RunUntil([] { return Profile().Exp.Value() > 0; }, 60));

    // At least 67 + 120 + 100 + 150 = 437; a lower bound, so further points do no harm.
    EXPECT_GE(Profile().Exp.Value(), 67 + 4 * 30 + 100 + 150);
    EXPECT_EQ(Hub().LeaguesSystem().CurrentRank.Value()->rankIndex, 2);
    EXPECT_TRUE(Hub().CardsSystem().CardIsUnlocked("sticker_target"));
    EXPECT_EQ(Progress("killDailyMedium"), 0) << "the first task is for premium players";
    EXPECT_EQ(Progress("headshotDailyMedium"), 1);
    EXPECT_EQ(Progress("winDailyHard"), 1);
    // The headshot and win tasks also moved by 1 but are not listed, so their goals lie higher.
    EXPECT_THAT(completed, testing::ElementsAre("killDailyEasy"));
}

TEST_F(ProgressionTest, OnlyThePlayersOwnActionsCountAndSomeOnlyAFewTimesAMatch) {
    PlayMatch("free_for_all");
    GameActionGameObjectData::Create(Enemies()[0], EGameActionGameObject::Open, nullptr).Send();
    for (int tree = 0; tree < 5; ++tree)
        DestroyBigObject();
    // One object is worth 15, as the second match shows, so only two of the five counted and the
    // enemy's action added nothing.
    EXPECT_EQ(Player().XP.Value(), 30);

    Hub().GameProcessor().TryForceExitFromCurrentGame();
    ASSERT_TRUE(RunUntil([] { return !Hub().GameProcessor().CurrentGameMode(); }, 30));
    PlayMatch("free_for_all");
    Profile().PremiumPurchased.Set(true);
    DestroyBigObject();
    // A new match starts from 0 and counts objects afresh. Premium does not raise the 15.
    EXPECT_EQ(Player().XP.Value(), 15);
}

TEST_F(ProgressionTest, PracticeEarnsNothing) {
    PlayMatch("practice");
    DestroyBigObject();
    EXPECT_EQ(Player().XP.Value(), 0);
}

TEST_F(ProgressionTest, RanksPayFromTheBottomAndEachOnce) {
    Play();
    const std::vector<const RankConfig*>& ranks = Hub().LeaguesSystem().Ladder().AllRanks();
    EXPECT_EQ(ranks.size(), 45u);
    const int reward = ranks[0]->achievementRewards[0].amount;
    // Exactly the amount of rank 1 completes it, which makes rank 2 the current one.
    Profile().Exp.Set(static_cast<float>(ranks[1]->xpForReached));
    EXPECT_EQ(Hub().LeaguesSystem().CurrentRank.Value(), ranks[2]);
    // Rank 1 is reached but refused, because rank 0 below it has not been claimed yet.
    EXPECT_FALSE(Hub().LeaguesSystem().TakeRewardFromRank(*ranks[1]));
    EXPECT_TRUE(Hub().LeaguesSystem().TakeRewardFromRank(*ranks[0]));

    // A quit in the very frame of the claim.
    Play();
    ILeaguesSystem& leagues = Hub().LeaguesSystem();
    EXPECT_FALSE(leagues.TakeRewardFromRank(*leagues.Ladder().GetRankOfIndex(0)));
    // The claim and its gold both survived the restart; a second payment would show here.
    EXPECT_EQ(Profile().Gold.Value(), reward);
    EXPECT_TRUE(leagues.TakeRewardFromRank(*leagues.Ladder().GetRankOfIndex(1)));
    EXPECT_FALSE(leagues.AvailableRewards.Value());
}

TEST_F(ProgressionTest, EachDayBringsSixTasksThatReadDifferently) {
    Play();
    for (int day = 0; day < 20; ++day) {
        std::set<std::string> texts;
        for (const TaskData& task : Profile().DailyTaskData.Value().tasks)
            texts.insert(Game::Config().dailyTasksSystemConfig->TryGetTaskConfigById(task.taskId)->taskDescriptionKey);
        EXPECT_EQ(texts.size(), 6u);
        EXPECT_TRUE(Hub().DailyTasksSystem().IsDailyTasksAlertNeeded());
        // Marks today's tasks as seen, so that the next round's alert can only come from the new
        // day.
        Hub().DailyTasksSystem().SaveDailyTasksSeenTime();
        Pass(k_ticksPerDay);
    }
}

TEST_F(ProgressionTest, ASmallPoolGivesWhatItHasAndAModifierCountsOnce) {
    // The pool asks for three easy tasks but holds one, so the day has one. A goal of 9 leaves
    // room for a double count to show.
    GetAssets().Define<DataAsset>(R"(
Tasks:
  type: DailyTasksSystemConfig
  totalEasyQuests: 3
  allEasyQuests:
    - {taskId: headshot, fromActions: [{Kill: HeadshotKill}, {GameObject: Open}], valueToComplete: 9, rewards: []})");
    PlayMatch("free_for_all");
    EXPECT_EQ(Profile().DailyTaskData.Value().tasks.size(), 1u);
    Profile().PremiumPurchased.Set(true);
    Kill(Enemies()[0], CharacterDamageTagDetector::PlayerBodyHead);
    // The id is the configured "headshot" with "DailyEasy" added for its pool.
    EXPECT_EQ(Progress("headshotDailyEasy"), 1);
}

} // namespace
} // namespace game
