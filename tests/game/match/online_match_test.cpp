#include <queue>

#include "game/match/match_flow.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/room/master_client_switcher.h"
#include "platform/cloud/cloud_connection.h"
#include "platform/scene/scenes.h"
#include "support/rooms/scripted_peer.h"

namespace game {
namespace {

using testing::ElementsAre;

/// Holds back what arrives.
class LaggingLink final : public protocol::Link {
public:
    LaggingLink(std::unique_ptr<Link> link, std::shared_ptr<const double> lagSeconds)
        : m_link(std::move(link)), m_lagSeconds(std::move(lagSeconds)) {}

    void Send(protocol::ByteView packet, protocol::Delivery delivery) override { m_link->Send(packet, delivery); }
    void Flush() override { m_link->Flush(); }
    bool IsClosed() const override { return m_held.empty() && m_link->IsClosed(); }

    bool Receive(protocol::Bytes& packet) override {
        while (m_link->Receive(packet))
            m_held.emplace(Time::Real() + *m_lagSeconds, packet);
        if (m_held.empty() || m_held.front().first > Time::Real())
            return false;
        packet = m_held.front().second;
        m_held.pop();
        return true;
    }

private:
    std::unique_ptr<Link> m_link;
    std::shared_ptr<const double> m_lagSeconds;
    std::queue<std::pair<double, protocol::Bytes>> m_held;
};

/// A deathmatch whose master is another client, played by hand.
class OnlineDeathmatch : public MatchFlow {
protected:
    OnlineDeathmatch() {
        constexpr uint8_t k_deathmatchIndex = 5;
        Profile().TotalBattlesCompleted.Set(50);
        Net().SetEndpoint({[this] { return std::make_unique<LaggingLink>(Server().OpenRoomLink(), m_lagSeconds); },
                           [](std::string_view userId) { return Service<CloudConnection>().RoomProof(userId); }});
        Game::CoreHandle().Connection().ReconnectToLastRegion();
        RunUntil([] { return Net().InLobby(); });
        GetWorld().On(Phase::Network).Add(this, [this] { m_master.Dispatch(); });
        m_master.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        m_master.SetGameVersion(Net().GameVersion());
        m_master.ConnectToRegion(Net().RegionCode());
        RunSeconds(0.3);
        m_master.CreateRoom("test", {.maxPlayers = 10,
                                     .properties = {{"rgmid", k_deathmatchIndex}, {"rgmlid", uint8_t{77}}},
                                     .lobbyKeys = {"rgmid"}});
        RunSeconds(0.3);
        Search("team_deathmatch");
        RunSeconds(0.3);
        TheRoom().SetProperty("rapc", uint8_t{8});
        TheRoom().SetOpen(false);
        RunUntil([] { return NetworkingPlayer::GetIsLevelLoaded(Net().LocalPlayer()); });
    }

    Room& TheRoom() { return *m_master.CurrentRoom(); }

    /// The master's own character appears, but none of the bots that it announced.
    ViewId BeginWithoutBots() {
        using namespace HashtableKeys;
        for (uint8_t id = 0; Player * player : TheRoom().Players())
            player->SetProperties(
                {{"pid", id++}, {"pitid", uint8_t{0}}, {"pt", player->IsLocal() ? Team::RedTeam : Team::BlueTeam}});
        // On open ground: the mound in the middle would swallow a character.
        const ViewId view =
            m_master.Instantiate("CharacterScout", {14, 0, -6}, {NetworkTable{{k_CharacterData_Team, Team::RedTeam}}});
        m_master.LocalPlayer().SetProperties({{"pll", true}, {"ppi", true}});
        TheRoom().SetProperties({{"rbs", true}, {"rcptst", m_master.ServerTime()}, {"rctst", m_master.ServerTime()}});
        WaitForFight();
        return view;
    }

    ScriptedPeer m_master{GetClock()};
    std::shared_ptr<double> m_lagSeconds = std::make_shared<double>(0);
};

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
        m_master.Call(view, "OnDeathRPC", {-1});
        RunSeconds(secondsDead);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
        m_master.Call(view, "OnReviveRPC");
        RunSeconds(2.5);
        EXPECT_TRUE(other.InSpawnProtectionMode.Value());
        RunSeconds(1);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
    }
}

TEST_F(OnlineDeathmatch, GoesOnOfflineWhenTheServerIsLost) {
    m_master.Call(BeginWithoutBots(), "OnDeathRPC", {-1});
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
