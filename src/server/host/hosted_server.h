#pragma once

#include <memory>
#include <mutex>

#include "server/api/backend.h"
#include "server/host/http_listener.h"
#include "server/rooms/enet_front.h"
#include "server/rooms/room_server.h"

namespace server {

struct HostSettings {
    BackendSettings backend{};
    RoomServerSettings rooms{};
    /// Rooms use the same address and the same port number, over UDP.
    ListenOptions listen{};
    /// The name or address by which players reach this machine, when it is not the one listened on.
    std::string publicAddress{};
};

/// The server on the network. HTTP is served from construction on; rooms are served by whoever calls `ServeRooms`.
class HostedServer {
public:
    HostedServer(const HostSettings& settings, const platform::Clock& clock);

    /// Waits a moment for room traffic and serves it. Call it in a loop.
    void ServeRooms();

    uint16_t Port() const { return m_http->Port(); }
    /// What a player's game needs to join: the contents of client.yaml.
    std::string ClientSettings() const;

private:
    protocol::HttpResponse Handle(const protocol::HttpRequest& request, const std::string& peer);

    HostSettings m_settings;
    Backend m_backend;
    /// The rooms' own connection to the database, so that a match never waits behind a slow request.
    Database m_roomsDatabase;
    RoomServer m_rooms;
    std::unique_ptr<HttpListener> m_http;
    std::unique_ptr<EnetFront> m_roomFront;
};

} // namespace server
