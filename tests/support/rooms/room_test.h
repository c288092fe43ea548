#pragma once

#include "platform/rooms/network.h"
#include "server/rooms/memory_front.h"
#include "server/rooms/room_server.h"
#include "support/rooms/scripted_peer.h"
#include "support/world_test.h"

#include <list>

namespace platform {

/// A world whose `Network` can reach a room server in memory, which believes every user id. Scripted peers play the
/// other clients, and dispatch with the world's frames.
class RoomTest : public WorldTest {
protected:
    RoomTest();

    static Network& Net() { return Service<Network>(); }

    void EnterOfflineRoom(const RoomOptions& options = {});
    /// The world's client goes into the test's online room. Whoever is first creates it and is its master.
    void EnterRoom(const RoomOptions& options = {}) { Enter(Net(), options); }
    /// Another player goes into that room.
    ScriptedPeer& AddPeer(std::string userId = "", const RoomOptions& options = {});

    /// Runs frames until what has been sent so far, and the answers to it, have been handled.
    void Settle();
    /// Cuts every link and lets no new one through, or ends such a failure.
    void SetServerReachable(bool reachable) { m_front.SetReachable(reachable); }

private:
    RoomEndpoint Endpoint();
    void Enter(RoomClient& client, const RoomOptions& options);

    server::RoomServer m_server;
    server::MemoryFront m_front{m_server};
    std::list<ScriptedPeer> m_peers;
};

} // namespace platform
