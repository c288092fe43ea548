/*
 * Covers the win screen's result in three layers: the place of a player among the records, the
 * verdict on the outcome, and the rank bar's movement. The first two call PlaceOf and JudgeOutcome
 * directly and need no running match. The rank bar tests play real matches and sample the bar
 * while it moves. For these, experience has to be set before the screen is shown, or before the
 * match if its gain is to count.
 */
#include "game/core/time/time_provider.h"
#include "game/data/api/character_data.h"
#include "game/match/match_flow.h"
#include "game/meta/api/leagues_system.h"
#include "game/support/game_test.h"
#include "game/ui/match/result/win_screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

using enum EGameModeResult;
using M = EGameModeModificator;

// The defaults describe a living player who stayed and scored nothing, so a test names just the
// figures that matter to it.
struct Figures {
    bool left = false;
    bool dead = false;
    int64_t deathTimestamp = CharacterData::k_neverDied;
    int kills = 0;
    int assists = 0;
    float xp = 0;
};

class Places : public GameTest {
protected:
    Places() { MakeBareHub().Provide<ITimeProvider, NtpTimeProvider>(); }

    // The records are held by pointer, so the returned reference stays valid when a later Add
    // makes the vector grow.
    CharacterData& Add(const Figures& figures) {
        auto& record = *m_records.emplace_back(std::make_unique<CharacterData>());
        record.isLeftFromActiveMatch = figures.left;
        record.isDead = figures.dead;
        record.deathTimestamp = figures.deathTimestamp;
        record.Kills.SetValue(figures.kills);
        record.XP.SetValue(figures.xp);
        // The entries point back at the record itself; the tests need their number, not whose they
        // are.
        for (int i = 0; i < figures.assists; ++i)
            record.assistToKillCharacters.emplace_back(&record);
        return record;
    }

    std::vector<CharacterData*> All() const {
        std::vector<CharacterData*> all;
        for (const auto& record : m_records)
            all.push_back(record.get());
        return all;
    }

    std::vector<std::unique_ptr<CharacterData>> m_records;
};

TEST_F(Places, StayingThenLivingThenTheLaterDeathThenKillsThenAssistsRankHigher) {
    // The records are added from worst to best, so the order of adding cannot produce the expected
    // places by chance. Each also beats a weaker rule: nine kills do not help the one who left,
    // and five do not lift the earlier death at 100 above the later one at 200.
    CharacterData& gone = Add({.left = true, .kills = 9});
    CharacterData& firstDead = Add({.dead = true, .deathTimestamp = 100, .kills = 5});
    CharacterData& lastDead = Add({.dead = true, .deathTimestamp = 200});
    CharacterData& fewerAssists = Add({.kills = 1, .assists = 0});
    CharacterData& moreAssists = Add({.kills = 1, .assists = 2});
    CharacterData& killer = Add({.kills = 2});
    const std::vector<CharacterData*> all = All();
    const std::pair<CharacterData*, int> expected[] = {{&killer, 1},   {&moreAssists, 2}, {&fewerAssists, 3},
                                                       {&lastDead, 4}, {&firstDead, 5},   {&gone, 6}};
    for (const auto& [character, place] : expected)
        EXPECT_EQ(PlaceOf(all, *character), place) << place;
}

TEST_F(Places, EqualsKeepTheOrderOfTheRegistry) {
    // With nothing to tell them apart, the one added first takes place 1 and the other place 2, so
    // no two players share a place.
    CharacterData& first = Add({.xp = 10});
    CharacterData& second = Add({.xp = 10});
    EXPECT_EQ(PlaceOf(All(), first), 1);
    EXPECT_EQ(PlaceOf(All(), second), 2);
}

// The arguments of one JudgeOutcome call with the outcome they must give; name becomes the test's
// suffix, so it must be unique and made of letters, digits and underscores.
struct OutcomeCase {
    const char* name;
    EGameModeResult result;
    bool isTeamMode;
    EGameModeModificator modificator;
    bool isPartyReady;
    bool leftFromSpectating;
    int place;
    MatchOutcome expected;
};

class Outcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, NameTheResultAndSayWhetherItCounts) {
    const OutcomeCase& c = GetParam();
    const MatchOutcome outcome =
        JudgeOutcome(c.result, c.isTeamMode, c.modificator, c.isPartyReady, c.leftFromSpectating, c.place);
    EXPECT_EQ(outcome.resultKey, c.expected.resultKey);
    EXPECT_EQ(outcome.place, c.expected.place);
    EXPECT_EQ(outcome.counted, c.expected.counted);
    EXPECT_EQ(outcome.isWin, c.expected.isWin);
}

// A place is reported just where the text needs it: third passes 3 and gets 3 back, while champion
// passes 1 and gets 0. Leaving while spectating turns a victory into a loss that still counts. In
// the party duel the loss keeps its text but is not counted.
INSTANTIATE_TEST_SUITE_P(
    WinScreen, Outcomes,
    testing::Values(
        OutcomeCase{"champion", Victory, false, M::PVP_BR, false, false, 1, {"your_are_champion", 0, true, true}},
        OutcomeCase{"third", Defeat, false, M::PVP, false, false, 3, {"you_are_place", 3, true, false}},
        OutcomeCase{"team_tie_is_a_loss", Tie, true, M::TeamDM, false, false, 0, {"tie", 0, true, false}},
        OutcomeCase{"team_win", Victory, true, M::Team, false, false, 0, {"your_team_wins", 0, true, true}},
        OutcomeCase{"team_left_spectating", Victory, true, M::Team_BR, false, true, 0, {"you_lost", 0, true, false}},
        OutcomeCase{"duel_won", Victory, false, M::_1V1, false, false, 1, {"you_won", 0, true, true}},
        OutcomeCase{"party_duel_counts_nothing", Defeat, false, M::_1V1, true, false, 2, {"you_lost", 0, false, false}},
        OutcomeCase{"left_spectating", Victory, false, M::PVP, false, true, 1, {"you_lost", 0, true, false}}),
    [](const auto& info) { return info.param.name; });

class RankBar : public MatchFlow {
protected:
    /// Halfway through the longest rank, so that the bar has somewhere to go, and what a match adds keeps it there.
    static void HalfwayThroughARank() {
        // Picks the rank with the greatest xpRange, where the experience of one match moves the
        // bar least.
        const RankConfig& rank =
            *std::ranges::max(Game::CoreHandle().LeaguesSystem().Ladder().AllRanks(), {}, &RankConfig::xpRange);
        // The rank's range ends at xpForReached. With 1000 there and a range of 400 this sets 1000
        // - 200 = 800, the middle of 600 to 1000. The conversion to float keeps the half of an odd
        // range.
        Profile().Exp.Set(static_cast<float>(rank.xpForReached) - static_cast<float>(rank.xpRange) / 2);
    }
    static float Progress() { return Game::CoreHandle().LeaguesSystem().CurrentProgressRank.Value(); }
    static GameObject& Part(std::string_view path) {
        return *UI().ComponentOf<IWinScreen>().Object().FindChild(fmt::format("Main/Rank/Bar/{}", path));
    }
    /// How much of its well the sliding bar covers.
    static float Slid() {
        // The slide moves by its anchored position, so the share is offset over width: 120 of 400
        // gives 0.3.
        const RectTransform& slide = Part("Track/Slide").Require<RectTransform>();
        return slide.AnchoredPosition().x / slide.SizeDelta().x;
    }
    // The trail grows by its fill amount instead, so both readings are shares from 0 to 1 and can
    // be compared directly.
    static float Trail() { return Part("Trail").Require<Image>().FillAmount(); }
};

TEST_F(RankBar, SlidesFromTheStartToTheRanksProgressBehindItsTrail) {
    Play("battle_royale");
    QuietBots();
    HalfwayThroughARank();
    UI().Show<IWinScreen>(true);
    RunFrame();
    const float progress = Progress();
    // The samples below need room on both sides: a progress near 0 or 1 would leave no clear
    // middle of the way.
    ASSERT_GT(progress, 0.3f);
    ASSERT_LT(progress, 0.7f);
    EXPECT_LT(Slid(), 0.01f) << "a sliver at the start";
    EXPECT_LT(Trail(), 0.05f);

    // On its way the bar has left the start, is short of the end, and the trail is ahead of it.
    RunSeconds(2);
    EXPECT_GT(Slid(), 0.05f);
    EXPECT_LT(Slid(), progress - 0.05f);
    EXPECT_GT(Trail(), Slid());

    // Five seconds after the start both parts must have settled on the progress.
    RunSeconds(3);
    EXPECT_NEAR(Slid(), progress, 0.01f);
    EXPECT_NEAR(Trail(), progress, 0.001f);
    EXPECT_NE(Part("Track").Find<Mask>(), nullptr) << "the bar's start is hidden by its well, not drawn beside it";
}

TEST_F(RankBar, CountsTheExperienceOfTheMatchJustPlayed) {
    // Set before the match, unlike in the test above, so that the experience earned in it comes on
    // top.
    HalfwayThroughARank();
    const float before = Progress();
    Play("battle_royale");
    QuietBots();
    KillEnemies();
    // The screen is not shown by hand here: defeating the enemies has to end the match and bring
    // it up.
    ASSERT_TRUE(RunUntil([] { return UI().IsShown<IWinScreen>(); }, 30));
    RunSeconds(5);
    ASSERT_GT(Local().XP.Value(), 0) << "the kills earned experience";
    EXPECT_GT(Trail(), before);
    // Progress is read again after the match, since the value in before no longer holds.
    EXPECT_NEAR(Trail(), Progress(), 0.001f);
    EXPECT_NEAR(Slid(), Progress(), 0.01f);
}

TEST_F(RankBar, LeavingTheGameShowsTheProgressAtOnce) {
    Play("team_deathmatch");
    HalfwayThroughARank();
    // Experience is set after Play and before the exit, so the screen opens with the halfway
    // value.
    Runner().TryForceExitFromCurrentGame(true, false);
    Finish();
    ASSERT_TRUE(UI().IsShown<IWinScreen>());
    const float progress = Progress();
    ASSERT_GT(progress, 0.2f);
    ASSERT_LT(progress, 0.8f);
    // The first round adds no running time and must already find the final values; the second
    // shows that nothing moves them afterwards.
    for (const double seconds : {0.0, 5.0}) {
        RunSeconds(seconds);
        EXPECT_NEAR(Slid(), progress, 0.01f) << seconds;
        EXPECT_NEAR(Trail(), progress, 0.001f) << seconds;
    }
}

} // namespace
} // namespace game
