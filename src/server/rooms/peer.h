#pragma once

#include "protocol/notices.h"
#include "server/rooms/connection.h"
#include "server/rooms/room_server_settings.h"

namespace server {

class Lobby;
class Room;

/// A notice that is encoded once, however many peers get it.
class Packet {
public:
    explicit Packet(const protocol::Notice& notice);

    void SendTo(Connection& connection) const { connection.Send(m_shared); }

private:
    SharedPacket m_shared;
};

/// One connected client.
struct Peer {
    Connection& connection;
    int64_t openedMs;
    Allowance packets;
    Allowance bytes;

    bool isWelcomed = false;
    std::string userId;
    std::string gameVersion;
    /// Null until the client has entered a region.
    Lobby* lobby = nullptr;
    Room* room = nullptr;

    void Send(const protocol::Notice& notice) const { Packet(notice).SendTo(connection); }
    void Refuse(protocol::Refusal reason) const { Send(protocol::notice::Refused{reason}); }
};

} // namespace server
