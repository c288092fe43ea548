/*
 * Plays online deathmatches against a hand-driven master and checks how the local game begins,
 * carries on and ends when the master, the server or the link lets it down. Each test starts with
 * the level loaded; all but one call BeginWithoutBots to reach the fight. From there they send
 * remote calls, change room properties or add lag, let time run, and look at the local state or at
 * what the peer has recorded.
 */
#include "game/match/online_deathmatch.h"
#include "game/multiplayer/room/master_client_switcher.h"
#include "platform/scene/scenes.h"

namespace game {
namespace {

using testing::ElementsAre;

// The room names level 77, yet a real one is loaded. The two characters are the master's and the
// local one.
TEST_F(OnlineDeathmatch, BeginsDespiteALevelOutOfRangeAndBotsThatNeverCome) {
    BeginWithoutBots();
    EXPECT_TRUE(Service<Scenes>().IsLoaded("Quarry"));
    EXPECT_EQ(Gameplay().CharactersData().size(), 2u);
    EXPECT_FALSE(Net().IsOffline());
}

TEST_F(OnlineDeathmatch, AnotherPlayersProtectionBeginsWithTheirRevive) {
    const ViewId view = BeginWithoutBots();
    const CharacterData& other = *Enemies()[0];
    // Two lengths of death show that protection is tied to the revive and not to the time since
    // the death.
    for (const double secondsDead : {6, 13}) {
        KillMastersCharacter(view);
        RunSeconds(secondsDead);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
        m_master.Call(view, "OnReviveRPC", {true});
        // Protection is still on 2.5 seconds after the revive and off after 3.5, so its length
        // lies between the two.
        RunSeconds(2.5);
        EXPECT_TRUE(other.InSpawnProtectionMode.Value());
        RunSeconds(1);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
    }
}

TEST_F(OnlineDeathmatch, GoesOnOfflineWhenTheServerIsLost) {
    // The character is dead when the connection goes, so that the bot which takes its place has
    // something to be revived from.
    KillMastersCharacter(BeginWithoutBots());
    RunSeconds(1);
    const float secondsLeft = RunningMode()->TryGetGameModeTimer()->TotalSeconds();
    Server().SetReachable(false);
    RunSeconds(12);
    EXPECT_TRUE(Net().IsOffline());
    // The clock must neither stop nor start over while the loss is being noticed: with 300 seconds
    // left before, 288 remain.
    EXPECT_NEAR(RunningMode()->TryGetGameModeTimer()->TotalSeconds(), secondsLeft - 12, 0.2);
    EXPECT_FALSE(Enemies()[0]->isDead) << "the bot in the master's place is revived here";
}

TEST_F(OnlineDeathmatch, AFasterClientTakesTheRoleOfAMasterThatDoesNotAnswer) {
    BeginWithoutBots();
    const ViewId switcher = GetWorld().Find<MasterClientSwitcher>()->View().Id();
    for (const int fps : {100, 120, 140}) {
        // The master reports 20 frames per second before each stretch, while this game runs at
        // 100, 120 and 140.
        m_master.Call(switcher, "ReceiveFpsRPC", {20});
        // Three seconds at each rate, such as 300 frames of 1/100 second, make nine in all, after
        // which the role must not have changed yet.
        for (int frame = 0; frame < 3 * fps; ++frame)
            RunFrame(1.0 / fps);
    }
    EXPECT_FALSE(Net().IsMasterClient());
    EXPECT_TRUE(RunUntil([] { return Net().IsMasterClient(); }, 15));
    // The peer hears the request but the test never answers it, so the role is taken without
    // consent, and after asking only once.
    EXPECT_EQ(std::ranges::count(m_master.calls, "RequestMasterClientRPC", &ScriptedPeer::HeardCall::name), 1);
}

TEST_F(OnlineDeathmatch, EndsForAPlayerWhosePingStaysAboveTheLimit) {
    BeginWithoutBots();
    *m_lagSeconds = 0.37;
    // Only arriving packets are delayed, so a lag of 0.37 adds about 370 ms to the round trip,
    // which stays below the 400 that matters here.
    RunSeconds(20);
    EXPECT_FALSE(RunningMode()->RequestedForceExitFromCurrentGame());

    *m_lagSeconds = 0.5;
    // Waits for the measured value and not for the new lag, since the time above the limit counts
    // from there.
    ASSERT_TRUE(RunUntil([] { return Net().RoundTripMs() > 400; }, 20));
    // No dialog after 2.9 seconds above the limit and one after 3.1 put the patience at about
    // three seconds.
    RunSeconds(2.9);
    EXPECT_FALSE(Runner().NeedShowDialogOfBadPing());
    RunSeconds(0.2);
    EXPECT_TRUE(Runner().NeedShowDialogOfBadPing());
    Finish();
}

TEST_F(OnlineDeathmatch, ANewMasterRemovesAPlayerWhoDoesNotLoadAndFillsTheRoom) {
    // The game joined last, so the back of the list is its player. The peer never reports its
    // level as loaded, because BeginWithoutBots is not called.
    TheRoom().SetMaster(*TheRoom().Players().back());
    RunSeconds(7);
    EXPECT_TRUE(m_master.disconnects.empty());
    WaitForFight();
    EXPECT_THAT(m_master.disconnects, ElementsAre(DisconnectCause::Kicked));
    // The room was made for ten players; the kicked one no longer counts, so others have filled
    // its place.
    EXPECT_EQ(Gameplay().CharactersData().size(), 10u);
}

/// When the clock runs out, the master has sent a hit on this player and told of its character's death by this
/// player's hand, and both arrive only after this game's clock has run out too, as resent messages would. The hit
/// lands, and the death counts, before this game decides: it waits until the master has stopped hurting anybody, then
/// tells that it has counted what that caused, and decides once the master has counted too; and so agrees with the
/// master that blue won.
TEST_F(OnlineDeathmatch, HitsAndDeathsOnTheirWayAtTheEndCountBeforeTheMatchIsDecided) {
    using NetworkingPlayer::FightClosing;
    const ViewId theirs = BeginWithoutBots();
    CountdownTimerNetwork& timer = *RunningMode()->TryGetGameModeTimer();
    // How long ago the match must have begun for 1.5 seconds to remain: a match of 300 seconds
    // gives 298500 ms.
    const auto millisecondsBeforeTheEnd = static_cast<int32_t>(timer.DurationInSec() * 1000) - 1500;
    TheRoom().SetProperty("rctst", static_cast<int32_t>(m_master.ServerTime() - millisecondsBeforeTheEnd));
    ASSERT_TRUE(RunUntil([&timer] { return !timer.IsOn(); }, 5));
    // Gives the mode time to notice that the timer has stopped and to publish its closing state.
    RunFrames(2);
    EXPECT_EQ(NetworkingPlayer::GetFightClosing(Net().LocalPlayer()), FightClosing::Ceasefire);

    const auto local = static_cast<uint8_t>(Local().id);
    // Health and armor are added up so that the check holds however the 30 damage is split between
    // them. Read before the hit is sent.
    const float toughness = Body(Local()).Stats().Health() + Body(Local()).Stats().Armor();
    m_master.Call(Local().networkView->Id(), "TryApplyDamagePlayerFromSourceRPC",
                  {30.0f, k_mastersId, int64_t{0}, int32_t{0}, int64_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}});
    const auto chest = static_cast<uint8_t>(CharacterDamageTagDetector::PlayerBodyChest);
    // The master's character is the victim and the local one the killer, so the point goes to the
    // local team.
    m_master.Call(theirs, "OnDeathCharacterRPC", {k_mastersId, local, chest, uint8_t{0}});
    m_master.Call(theirs, "OnKilledPlayerByPlayerMessageRPC", {k_mastersId, local, int64_t{0}, chest, uint8_t{0}});
    RunSeconds(5);
    EXPECT_EQ(toughness - Body(Local()).Stats().Health() - Body(Local()).Stats().Armor(), 30);
    EXPECT_EQ(Gameplay().GetTeamData(Local().team)->Score.Value(), 1);
    EXPECT_EQ(NetworkingPlayer::GetFightClosing(Net().LocalPlayer()), FightClosing::Ceasefire)
        << "more of the master's hits may be on their way";

    // The master's two closing states are sent one at a time, with five seconds between, to show
    // that each step here waits for the master's and not just for time to pass.
    m_master.LocalPlayer().SetProperty("pfc", FightClosing::Ceasefire);
    RunSeconds(5);
    EXPECT_EQ(NetworkingPlayer::GetFightClosing(Net().LocalPlayer()), FightClosing::Counted);
    EXPECT_THAT(m_results, testing::IsEmpty()) << "the master has not counted yet";

    m_master.LocalPlayer().SetProperty("pfc", FightClosing::Counted);
    ASSERT_TRUE(RunUntil([this] { return !m_results.empty(); }, 20));
    EXPECT_THAT(m_results, ElementsAre(EGameModeResult::Victory));
}

} // namespace
} // namespace game
