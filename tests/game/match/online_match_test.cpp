#include "game/match/online_deathmatch.h"
#include "game/multiplayer/room/master_client_switcher.h"
#include "platform/scene/scenes.h"

namespace game {
namespace {

using testing::ElementsAre;

TEST_F(OnlineDeathmatch, BeginsDespiteALevelOutOfRangeAndBotsThatNeverCome) {
    BeginWithoutBots();
    EXPECT_TRUE(Service<Scenes>().IsLoaded("Quarry"));
    EXPECT_EQ(Gameplay().CharactersData().size(), 2u);
    EXPECT_FALSE(Net().IsOffline());
}

TEST_F(OnlineDeathmatch, AnotherPlayersProtectionBeginsWithTheirRevive) {
    const ViewId view = BeginWithoutBots();
    const CharacterData& other = *Enemies()[0];
    for (const double secondsDead : {6, 13}) {
        KillMastersCharacter(view);
        RunSeconds(secondsDead);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
        m_master.Call(view, "OnReviveRPC", {true});
        RunSeconds(2.5);
        EXPECT_TRUE(other.InSpawnProtectionMode.Value());
        RunSeconds(1);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
    }
}

TEST_F(OnlineDeathmatch, GoesOnOfflineWhenTheServerIsLost) {
    KillMastersCharacter(BeginWithoutBots());
    RunSeconds(1);
    const float secondsLeft = RunningMode()->TryGetGameModeTimer()->TotalSeconds();
    Server().SetReachable(false);
    RunSeconds(12);
    EXPECT_TRUE(Net().IsOffline());
    EXPECT_NEAR(RunningMode()->TryGetGameModeTimer()->TotalSeconds(), secondsLeft - 12, 0.2);
    EXPECT_FALSE(Enemies()[0]->isDead) << "the bot in the master's place is revived here";
}

TEST_F(OnlineDeathmatch, AFasterClientTakesTheRoleOfAMasterThatDoesNotAnswer) {
    BeginWithoutBots();
    const ViewId switcher = GetWorld().Find<MasterClientSwitcher>()->View().Id();
    for (const int fps : {100, 120, 140}) {
        m_master.Call(switcher, "ReceiveFpsRPC", {20});
        for (int frame = 0; frame < 3 * fps; ++frame)
            RunFrame(1.0 / fps);
    }
    EXPECT_FALSE(Net().IsMasterClient());
    EXPECT_TRUE(RunUntil([] { return Net().IsMasterClient(); }, 15));
    EXPECT_EQ(std::ranges::count(m_master.calls, "RequestMasterClientRPC", &ScriptedPeer::HeardCall::name), 1);
}

TEST_F(OnlineDeathmatch, EndsForAPlayerWhosePingStaysAboveTheLimit) {
    BeginWithoutBots();
    *m_lagSeconds = 0.37;
    RunSeconds(20);
    EXPECT_FALSE(RunningMode()->RequestedForceExitFromCurrentGame());

    *m_lagSeconds = 0.5;
    ASSERT_TRUE(RunUntil([] { return Net().RoundTripMs() > 400; }, 20));
    RunSeconds(2.9);
    EXPECT_FALSE(Runner().NeedShowDialogOfBadPing());
    RunSeconds(0.2);
    EXPECT_TRUE(Runner().NeedShowDialogOfBadPing());
    Finish();
}

TEST_F(OnlineDeathmatch, ANewMasterRemovesAPlayerWhoDoesNotLoadAndFillsTheRoom) {
    TheRoom().SetMaster(*TheRoom().Players().back());
    RunSeconds(7);
    EXPECT_TRUE(m_master.disconnects.empty());
    WaitForFight();
    EXPECT_THAT(m_master.disconnects, ElementsAre(DisconnectCause::Kicked));
    EXPECT_EQ(Gameplay().CharactersData().size(), 10u);
}

} // namespace
} // namespace game
