/*
 * Runs the game's client against the test's room server, with a scripted second client, and checks
 * regions, reconnecting, room properties, shared countdowns, object removal and the handing over
 * of the master's role. The fixture launches to the lobby, and tests that need a room call Meet
 * before they touch it. Whoever creates the room is its master, so Meet's argument decides which
 * side has the authority. The peer is dispatched in the network phase of each frame, so what one
 * side sends is seen by the other only after frames have run, hence the Settle between an action
 * and its check.
 */
#include "game/core/pools/game_object_pool.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/multiplayer/api/game_object_removal_mediator.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/multiplayer/connection/simple_hash.h"
#include "game/multiplayer/shortcuts.h"
#include "game/support/game_test.h"
#include "support/rooms/scripted_peer.h"

namespace game {
namespace {

using testing::ElementsAre;

TEST(SimpleHash, IsTheSameEverywhere) {
    EXPECT_EQ(SimpleHash::CreateSimpleHash("abc", 6), "418632");
    // The same six digits as above, filled up to ten with two zeros before and AA behind.
    EXPECT_EQ(SimpleHash::CreateSimpleHash("abc", 10), "00418632AA");
}

// Has no code of its own: the interface alone marks an object as one that may be removed on
// request. TestHero goes without it.
class Loot final : public Component, public IRemovableOnRequest {};

/// The game in its lobby, and one other player.
class Multiplayer : public GameTest {
protected:
    // The Loot type is registered before the template that names it.
    Multiplayer() {
        Types().AddComponents<Loot>();
        GetAssets().Define<Template>("{TestLoot: {NetworkView: {}, Loot: {}}, TestHero: {NetworkView: {}}}");
        LaunchToLobby();
        RunUntil([] { return Net().InLobby(); });
        GetWorld().On(Phase::Network).Add(this, [this] { m_peer.Dispatch(); });
    }

    static IConnectionController& Connection() { return Game::CoreHandle().Connection(); }
    void Settle() { RunSeconds(0.3); }

    // The peer takes over this client's version and region, so that both look for the room in the
    // same place. The guest joins only after a Settle, when the room exists.
    void Meet(bool isPeerMaster) {
        m_peer.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        m_peer.SetGameVersion(Net().GameVersion());
        m_peer.ConnectToRegion(Net().RegionCode());
        Settle();
        RoomClient& master = isPeerMaster ? m_peer : static_cast<RoomClient&>(Net());
        RoomClient& guest = isPeerMaster ? static_cast<RoomClient&>(Net()) : m_peer;
        master.CreateRoom("test", {});
        Settle();
        guest.JoinRoom("test");
        Settle();
        // Being in a helper, a failure here ends Meet but not the test that called it.
        ASSERT_TRUE(Net().InRoom() && m_peer.InRoom());
    }

    ScriptedPeer m_peer{GetClock()};
};

TEST_F(Multiplayer, TheRegionIsRememberedAndAnUnknownOneFallsBack) {
    const auto connectTo = [&](const char* token) {
        // Gives back the region that the profile remembers afterwards, which need not be the one
        // asked for.
        Connection().ConnectToRegion(token);
        EXPECT_TRUE(RunUntil([] { return !Connection().ConnectionProcessingActive(); }));
        EXPECT_TRUE(Net().InLobby());
        return Profile().SelectedRegion.Value();
    };
    EXPECT_EQ(Profile().SelectedRegion.Value(), "eu");
    EXPECT_EQ(connectTo("asia"), "asia");
    // An unknown region falls back to the remembered one, and to "eu" when that is unknown as
    // well.
    EXPECT_EQ(connectTo("moon"), "asia");
    Profile().SelectedRegion.Set("mars");
    EXPECT_EQ(connectTo("moon"), "eu");
}

TEST_F(Multiplayer, ReconnectingGivesUpAfterThreeAttempts) {
    Server().SetReachable(false);
    ASSERT_TRUE(RunUntil([] { return !Net().IsConnected(); }));
    IAutoReconnectController& reconnect = Connection().AutoReconnectController();
    reconnect.TryLaunchAutoReconnectIfNeed();
    EXPECT_TRUE(RunUntil([&] { return !reconnect.IsActiveReconnectProcessing(); }));
    // One error for each attempt. Giving up is not final: the next launch below starts over and
    // gets through.
    EXPECT_EQ(TakeErrors().size(), 3u);

    Server().SetReachable(true);
    reconnect.TryLaunchAutoReconnectIfNeed();
    EXPECT_TRUE(RunUntil([] { return Net().InLobby(); }));
}

// Each attempt waits for the connection before it to end, and a paused game does not slow the attempts down.
TEST_F(Multiplayer, ReconnectingWaitsForARunningConnectionAndStartsOnlyIfItFails) {
    struct Attempt {
        std::string line;
        bool duringAConnection;
        double at;
    };
    std::vector<Attempt> attempts;
    // Notes each attempt as it is logged, with whether a connection was running at that moment.
    // The time is unscaled, because the scaled clock stands still during the test. The list is
    // declared before the listener and so outlives it.
    const LogListener listener([&](LogLevel, std::string_view line) {
        if (line.find("AutoReconnectProcessing: attempt[") != std::string_view::npos)
            attempts.push_back({std::string(line.substr(line.find("attempt["))),
                                Connection().ConnectionProcessingActive(), Time::PreciseUnscaledNow()});
    });
    IAutoReconnectController& reconnect = Connection().AutoReconnectController();
    reconnect.TryLaunchAutoReconnectIfNeed();
    EXPECT_FALSE(reconnect.IsActiveReconnectProcessing()) << "while connected";

    Server().SetReachable(false);
    ASSERT_TRUE(RunUntil([] { return !Net().IsConnected(); }));
    Time::SetScale(0);
    Connection().ReconnectToLastRegion();
    ASSERT_TRUE(Connection().ConnectionProcessingActive());
    // Asked twice while a connection is running: both requests wait for it and lead to a single
    // series.
    reconnect.TryLaunchAutoReconnectIfNeed();
    reconnect.TryLaunchAutoReconnectIfNeed();
    EXPECT_FALSE(reconnect.IsActiveReconnectProcessing()) << "it waits for the running connection";
    ASSERT_TRUE(RunUntil([&] { return reconnect.IsActiveReconnectProcessing(); }));
    ASSERT_TRUE(RunUntil([&] { return !reconnect.IsActiveReconnectProcessing(); }));
    const double ended = Time::PreciseUnscaledNow();
    // Time for a fourth attempt or a second series to show itself.
    RunSeconds(2);
    ASSERT_EQ(attempts.size(), 3u) << "once, however often it was asked";
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(attempts[index].line, fmt::format("attempt[{}]", index + 1));
        EXPECT_FALSE(attempts[index].duringAConnection);
    }
    // The last attempt is given half a second before the series ends, within two frames.
    EXPECT_NEAR(ended - attempts[2].at, 0.5, 2 * k_frameSeconds);
    EXPECT_EQ(TakeErrors().size(), 4u) << "the first connection and the three attempts";

    Server().SetReachable(true);
    Time::SetScale(1);
    Connection().ReconnectToLastRegion();
    reconnect.TryLaunchAutoReconnectIfNeed();
    EXPECT_TRUE(RunUntil([] { return Net().InLobby(); }));
    // Had the waiting request started after all, a fourth attempt would turn up in this second.
    RunSeconds(1);
    EXPECT_EQ(attempts.size(), 3u) << "the connection that it waited for got through";
    EXPECT_FALSE(reconnect.IsActiveReconnectProcessing());
}

TEST_F(Multiplayer, APlayerEntersARoomUnreadyAndOnlyTheMasterWritesToIt) {
    Meet(true);
    EXPECT_EQ(NetworkingPlayer::GetId(Net().LocalPlayer()), -1);
    EXPECT_FALSE(NetworkingRoom::AllPlayersJoiningToTeam(Net().CurrentRoom()));
    NetworkingRoom::SetSeedForRandom(Net().CurrentRoom(), 9);
    Settle();
    // The guest's 9 never reaches the room, and the seed still reads 1.
    EXPECT_EQ(NetworkingRoom::GetSeedForRandom(Net().CurrentRoom()), 1);
}

TEST_F(Multiplayer, ACountdownOutlivesTheMastersStampAndDoesNotReuseIt) {
    Meet(true);
    CountdownTimerNetwork timer("rctst", 3);
    timer.Start();
    RunSeconds(5);
    // A length of 3 seconds has passed, but without the master's stamp the countdown does not end.
    EXPECT_TRUE(timer.IsOn() && !timer.IsSynchronized());
    EXPECT_THROW(timer.Start(9), std::logic_error);

    // The stamp lies 1000 ms back and Settle takes 0.3 seconds, so 3 - 1 - 0.3 = 1.7 remain.
    m_peer.CurrentRoom()->SetProperty("rctst", m_peer.ServerTime() - 1000);
    Settle();
    EXPECT_NEAR(timer.TotalSeconds(), 1.7, 0.1);
    // The stamp is wiped, yet the countdown it started runs on and ends within these 2 seconds.
    m_peer.CurrentRoom()->SetProperty("rctst", {});
    RunSeconds(2);
    EXPECT_FALSE(timer.IsOn());

    m_peer.CurrentRoom()->SetProperty("rctst", m_peer.ServerTime());
    timer.Start();
    // Runs past the 3 seconds of the new stamp, so that the next start meets one that is used up.
    RunSeconds(3.2);
    timer.Start();
    Settle();
    EXPECT_TRUE(timer.IsOn() && !timer.IsSynchronized()) << "the room still holds the stamp of the run before";
}

TEST_F(Multiplayer, TheMastersCountdownRestartsWithAFreshStamp) {
    Meet(false);
    CountdownTimerNetwork timer("rctst", 10);
    timer.Start();
    RunSeconds(4);
    timer.Stop();
    timer.Start();
    Settle();
    // 10 - 0.3 = 9.7. Counting from the first start would leave about 5.7.
    EXPECT_NEAR(timer.TotalSeconds(), 9.7, 0.1);
    // The room holds the start, and the end is 10,000 ms later, so both clients reckon from the
    // same stamp.
    EXPECT_EQ(m_peer.CurrentRoom()->Properties().Get<int32_t>("rctst"), timer.GetNetworkedEndTime() - 10'000);
}

TEST_F(Multiplayer, ACountdownGoesOnOfflineInUnscaledTime) {
    Meet(false);
    CountdownTimerNetwork timer("rctst", 10);
    timer.Start();
    RunSeconds(2);
    Net().GoOffline();
    Time::SetScale(0.1f);
    RunSeconds(3);
    // 10 - 2 - 3 = 5. In scaled time the last 3 seconds would count as 0.3 and leave 7.7.
    EXPECT_NEAR(timer.TotalSeconds(), 5, 0.1);
}

TEST_F(Multiplayer, TheMasterRemovesOnlyWhatMayBeRemovedAndPoolsIt) {
    Meet(false);
    const GameObject& level = InstantiateYaml(R"(
        children:
          Mediator: {NetworkView: {}, GameObjectRemovalMediator: {}}
          Pools: {ExtendedNetworkPool: {}, children: {TestLoot: {GameObjectPool: {template: TestLoot}}}})");
    Settle();
    GameObject* loot = Net().InstantiateRoomObject("TestLoot", {});
    const ViewId lootId = loot->Require<NetworkView>().Id();
    const ViewId heroId = Net().Instantiate("TestHero", {})->Require<NetworkView>().Id();
    // The guest asks for an object that is not removable, for one that is, and for an id that
    // nobody has. The refused one goes first, so it must not stop the next.
    for (const ViewId id : {heroId, lootId, ViewId{123456}})
        m_peer.Call(level.FindChild("Mediator")->Require<NetworkView>().Id(), "TryDestroyGameObjectOfNetworkViewIdRPC",
                    {id});
    Settle();
    EXPECT_THAT(m_peer.destroyed, ElementsAre(lootId));
    // The same pointer comes back: the removed object went to its pool and is used again, at the
    // new position.
    EXPECT_EQ(Net().InstantiateRoomObject("TestLoot", {1, 2, 3}), loot);
    EXPECT_EQ(loot->Position(), (Vector3{1, 2, 3}));
}

TEST_F(Multiplayer, TheMastersRoleGoesOnlyToAFasterRequesterAndAGrantThatIsNotTakenLapses) {
    Meet(false);
    // Closed as for its match, where a player may take the role for itself.
    Net().CurrentRoom()->SetOpen(false);
    NetworkView& view = InstantiateYaml("{NetworkView: {}, MasterClientSwitcher: {}}").Require<NetworkView>();
    // The master's own 30 goes to everyone, itself included, and the peer's figure comes from the
    // peer, three samples of each.
    const auto reportFps = [&](int32_t peers) {
        for (int sample = 0; sample < 3; ++sample) {
            view.Call("ReceiveFpsRPC", To::All, int32_t{30});
            m_peer.Call(view.Id(), "ReceiveFpsRPC", {peers});
        }
    };
    const auto grantsAfterRequest = [&] {
        m_peer.Call(view.Id(), "RequestMasterClientRPC");
        Settle();
        // The peer's record of calls is not cleared, so this is the total so far and not the
        // grants of this request alone.
        return std::ranges::count(m_peer.calls, "MasterClientGrantedRPC", &ScriptedPeer::HeardCall::name);
    };
    EXPECT_EQ(grantsAfterRequest(), 0) << "a requester whose frame rate nobody has heard";
    reportFps(45);
    EXPECT_EQ(grantsAfterRequest(), 0) << "fifteen frames faster is not enough";
    // 46 - 30 = 16 is the first whole difference above fifteen.
    reportFps(46);
    EXPECT_EQ(grantsAfterRequest(), 1);
    EXPECT_EQ(grantsAfterRequest(), 1) << "a second request while the grant is pending";

    // The requester never takes the role. Once it would have taken it unasked, the master hears requests again.
    RunSeconds(3);
    EXPECT_TRUE(Net().IsMasterClient());
    // The second grant in all: the first has lapsed and no longer blocks a request.
    EXPECT_EQ(grantsAfterRequest(), 2);

    // The peer really is the master now, so its grant comes from the one who could give it. It is
    // ignored only because this client never asked.
    m_peer.CurrentRoom()->SetMaster(m_peer.LocalPlayer());
    Settle();
    m_peer.Call(view.Id(), "MasterClientGrantedRPC");
    Settle();
    EXPECT_FALSE(Net().IsMasterClient()) << "a grant that nobody asked for";
}

} // namespace
} // namespace game
