#include "server/hostile/hostile_server.h"

#include <thread>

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

TEST_F(Kicks, AMemberThatNamesItselfMasterRemovesOnlyPlayersWhoseWaitInTheSetUpHasRunOut) {
    RoomPeer honest(k_honestAddress, Port()), slow("127.0.0.3", Port()), hostile(k_hostileAddress, Port());
    ASSERT_TRUE(honest.EnterRoom("match"));
    const protocol::ActorNumber honestActor = honest.joined.localActor;
    ASSERT_TRUE(slow.EnterRoom("match"));
    const protocol::ActorNumber slowActor = slow.joined.localActor;
    ASSERT_TRUE(hostile.EnterRoom("match"));
    const protocol::ActorNumber own = hostile.joined.localActor;
    const auto kickBoth = [&] {
        hostile.Send(request::Kick{honestActor});
        hostile.Send(request::Kick{slowActor});
    };

    // While the room waits for its match, nobody takes the role for itself, and every player there is unready.
    hostile.Send(request::SetMaster{own});
    kickBoth();
    EXPECT_TRUE(StaysIn(honest));
    EXPECT_TRUE(StaysIn(slow));
    EXPECT_EQ(honest.CountHeard<notice::MasterChanged>(), 0);

    // The master closes the room for the match; in its set-up the honest player gets ready, the slow one only loads
    // its level. The hand-over's way of taking the role is open to anybody now, and the master's rights come with it.
    honest.Send(request::ChangeAccess{request::AccessChange::Close});
    honest.Send(request::SetPlayerProperties{honestActor, Ready()});
    slow.Send(request::SetPlayerProperties{slowActor, {{"pll", true}}});
    ASSERT_TRUE(StaysIn(honest));
    ASSERT_TRUE(StaysIn(slow));
    hostile.Send(request::SetMaster{own});
    ASSERT_TRUE(honest.Await<notice::MasterChanged>());
    // A master may give a player its team and ids, but cannot take back what the player has shown, and cannot remove
    // the slow one before the wait for teams has run out.
    hostile.Send(request::SetPlayerProperties{honestActor, {{"pll", false}}});
    hostile.Send(request::SetPlayerProperties{honestActor, {{"pt", uint8_t{0}}}});
    kickBoth();
    EXPECT_TRUE(StaysIn(honest));
    EXPECT_TRUE(StaysIn(slow));

    std::this_thread::sleep_for(3s);
    kickBoth();
    EXPECT_TRUE(StaysIn(honest));
    const auto goodbye = slow.Await<notice::Goodbye>(5s);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->cause, protocol::DisconnectCause::Kicked);

    const auto visit = HonestRoomVisit("another");
    ASSERT_TRUE(visit);
    Note("honest visit under attack", visit->count() * 1000, "ms");
    Note("server memory", MemoryMiB(), "MiB");
}

} // namespace
} // namespace server::hostile
