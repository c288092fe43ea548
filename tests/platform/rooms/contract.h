#pragma once

#include "server/rooms/enet_front.h"
#include "server/rooms/memory_front.h"
#include "server/rooms/room_server.h"
#include "support/rooms/scripted_peer.h"

#include <gmock/gmock.h>

#include <list>

namespace platform {

enum class Form { Embedded, Hosted };

/// A room server in one of its two forms, with real clients, all on one thread and one stepped clock.
class RoomContract : public testing::TestWithParam<Form>, public Tracked {
protected:
    RoomContract() { StartServer({}); }

    void StartServer(const server::RoomServerSettings& settings);
    void StopServer();
    std::unique_ptr<protocol::Link> OpenLink();

    /// Lets several round trips pass, in no time by the clock.
    void Settle();
    void Wait(double seconds);

    ScriptedPeer& NewPeer(const std::string& userId);
    ScriptedPeer& InLobby(const std::string& userId, const std::string& region = "eu",
                          const std::string& version = "1");
    /// Joins the room "arena", which the first caller creates.
    ScriptedPeer& InArena(const std::string& userId);
    /// What the server ends a connection with that starts with these packets.
    std::optional<DisconnectCause> GoodbyeAfter(const std::vector<protocol::Bytes>& packets, double seconds = 0);

    SteppedClock m_clock;
    std::optional<server::RoomServer> m_server;
    std::optional<server::MemoryFront> m_memory;
    std::optional<server::EnetFront> m_enet;
    std::list<ScriptedPeer> m_peers;
};

} // namespace platform
