#include "server/hostile/hostile_server.h"

namespace server::hostile {
namespace {

/// What a player shows once it has passed every wait of the match's set-up.
protocol::Properties Ready() {
    return {{"pll", true}, {"ppi", true}, {"pt", uint8_t{2}}, {"pid", uint8_t{0}}, {"pitid", uint8_t{0}}};
}

/// Whether the peer is still in its room: it is answered, and was not told to go.
bool StaysIn(RoomPeer& peer) {
    peer.Send(request::Ping{7});
    const auto pong = peer.Await<notice::Pong>(5s);
    return pong && !peer.Await<notice::Goodbye>(0.3s);
}

using Kicks = HostileServer;

TEST_F(Kicks, AMemberThatNamesItselfMasterRemovesOnlyPlayersStillUnreadyInTheSetUp) {
    RoomPeer honest(k_honestAddress, Port()), slow("127.0.0.3", Port()), hostile(k_hostileAddress, Port());
    ASSERT_TRUE(honest.EnterRoom("match"));
    const protocol::ActorNumber honestActor = honest.joined.localActor;
    honest.Send(request::SetPlayerProperties{honestActor, Ready()});
    ASSERT_TRUE(slow.EnterRoom("match"));
    const protocol::ActorNumber slowActor = slow.joined.localActor;
    slow.Send(request::SetPlayerProperties{slowActor, {{"pll", true}}});
    ASSERT_TRUE(hostile.EnterRoom("match"));
    const protocol::ActorNumber own = hostile.joined.localActor;

    // The hand-over's way of taking the role stays open to anybody, and the master's rights come with it.
    hostile.Send(request::SetMaster{own});
    ASSERT_TRUE(honest.Await<notice::MasterChanged>());
    // A master may give a player its team and ids, but cannot take back what the player has shown.
    hostile.Send(request::SetPlayerProperties{honestActor, {{"pll", false}}});
    hostile.Send(request::SetPlayerProperties{honestActor, {{"pt", uint8_t{0}}}});
    hostile.Send(request::Kick{honestActor});
    hostile.Send(request::Kick{slowActor});

    EXPECT_TRUE(StaysIn(honest));
    // The slow one has loaded its level, but has no team yet: the wait for teams may remove it.
    const auto goodbye = slow.Await<notice::Goodbye>(5s);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->cause, protocol::DisconnectCause::Kicked);

    const auto visit = HonestRoomVisit("match");
    ASSERT_TRUE(visit);
    Note("honest visit under attack", visit->count() * 1000, "ms");
    Note("server memory", MemoryMiB(), "MiB");
}

} // namespace
} // namespace server::hostile
