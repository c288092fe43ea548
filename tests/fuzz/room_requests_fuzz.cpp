// Hostile clients against the room server. The input is a list of steps: a byte that picks the client and lets time
// pass, then a packet.

#include "server/rooms/room_server.h"

#include <array>
#include <cstdlib>

namespace {

using namespace protocol;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

/// Whatever the server is told, what it says must be something that a client can read.
class CheckedConnection final : public server::Connection {
public:
    void Send(ByteView packet, Delivery) override {
        Notice notice;
        Require(!isClosed && packet.size() <= k_maxNoticeBytes && Decode(packet, notice));
    }
    void Close() override { isClosed = true; }

    bool isClosed = false;
};

/// Client 0 has only connected; each further one has got one step further, and the last two share a room.
void Populate(server::RoomServer& server, std::span<CheckedConnection> clients) {
    for (size_t index = 0; index < clients.size(); ++index) {
        const Request enter = index == 3 ? Request(request::CreateRoom{"r"}) : Request(request::JoinRoom{"r"});
        const Request steps[] = {request::Hello{.userId = std::to_string(index)}, request::EnterRegion{"eu"}, enter};
        server.Open(clients[index]);
        Bytes packet;
        for (const Request& step : std::span(steps).first(std::min(index, std::size(steps))))
            server.Receive(clients[index], Encode(step, packet));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::SteppedClock clock;
    server::RoomServer server(clock, [](std::string_view, std::string_view proof) { return proof.empty(); },
                              {.maxRooms = 2});
    std::array<CheckedConnection, 5> clients;
    Populate(server, clients);

    for (Reader input({data, size}); input.HasMore();) {
        const auto choice = input.Next<uint8_t>();
        clock.Advance(choice / 64);
        server.Receive(clients[choice % clients.size()], input.Next<ByteView>());
        server.Update();
    }

    for (CheckedConnection& client : clients)
        server.Lose(client);
    Require(server.ConnectionCount() == 0 && server.RoomCount() == 0);
    return 0;
}
