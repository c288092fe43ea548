/*
 * Chooses the server for the whole program. Both public ways end in `Connect`, which opens the
 * cloud connection and gives the room network its endpoint, so requests and rooms reach the same
 * server. A second call throws, as `CloudConnection` can be opened only once.
 */
#include "platform/cloud/connect.h"

#include "platform/cloud/cloud_connection.h"
#include "platform/device/launch_settings.h"
#include "platform/rooms/network.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

std::string Setting(std::string_view key) {
    return Service<LaunchSettings>().Get<std::string>(key);
}

void Connect(std::unique_ptr<HttpTransport> transport, const std::string& apiKey,
             decltype(RoomEndpoint::connect) openRoomLink) {
    Service<CloudConnection>().Open(std::move(transport), apiKey);
    Service<Network>().SetEndpoint({
        .connect = std::move(openRoomLink),
        .prove = [](std::string_view userId) { return Service<CloudConnection>().RoomProof(userId); },
    });
}

} // namespace

void ConnectToLocalServer(protocol::LocalServer& server) {
    // The transport and the room link keep a reference to `server`, which must outlive their use.
    Connect(MakeMemoryTransport(std::bind_front(&protocol::LocalServer::Handle, &server)), server.ApiKey(),
            [&server] { return server.OpenRoomLink(); });
}

bool IsHostedServerSet() {
    return !Setting("apiAddress").empty();
}

void ConnectToHostedServer() {
    // The lambda holds its own copy of the rooms address, read now and not when a room link is
    // opened.
    Connect(MakeNetworkTransport({Setting("apiAddress"), Setting("apiCertificate")}), Setting("apiKey"),
            [address = Setting("roomsAddress")] { return ConnectOverEnet(address); });
}

} // namespace platform
