// Hostile clients against the room server. The input is a list of steps: a byte that picks the client and lets time
// pass, then a packet.

#include "server/rooms/room_server.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

using namespace protocol;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

/// What proves a user here; anything else is a lie.
std::string ProofOf(std::string_view userId) {
    return "proof of " + std::string(userId);
}

/// Users whose ids are of the same length are friends.
bool AreFriends(std::string_view userId, std::string_view friendId) {
    return userId.size() == friendId.size();
}

/// Whatever the server is told, what it says must be something that a client can read, a liar is never welcomed, and
/// a player hears only of its friends.
class CheckedConnection final : public server::Connection {
public:
    void Send(ByteView packet, Delivery) override {
        Notice notice;
        Require(!isClosed && packet.size() <= k_maxNoticeBytes && Decode(packet, notice));
        if (std::holds_alternative<notice::Welcome>(notice)) {
            Require(!isLying);
            user = claimed;
        }
        if (const auto* friends = std::get_if<notice::Friends>(&notice)) {
            for (const FriendPresence& presence : friends->friends)
                Require(!user.empty() && AreFriends(user, presence.userId));
        }
    }
    void Close() override { isClosed = true; }

    /// Notes who the next packet says it is, when it is a hello.
    void Note(ByteView packet) {
        Request request;
        const auto* hello = Decode(packet, request) ? std::get_if<request::Hello>(&request) : nullptr;
        isLying = hello && !hello->userId.empty() && hello->proof != ProofOf(hello->userId);
        claimed = hello ? std::string(hello->userId) : claimed;
    }

    bool isClosed = false;
    bool isLying = false;
    std::string claimed;
    std::string user;
};

/// Client 0 has only connected; each further one has got one step further, and the last two share a room.
void Populate(server::RoomServer& server, std::span<CheckedConnection> clients) {
    for (size_t index = 0; index < clients.size(); ++index) {
        const Request enter = index == 3 ? Request(request::CreateRoom{"r"}) : Request(request::JoinRoom{"r"});
        const std::string userId = std::string(index, 'u');
        const Request steps[] = {request::Hello{.userId = userId, .proof = ProofOf(userId)}, request::EnterRegion{"eu"},
                                 enter};
        server.Open(clients[index]);
        Bytes packet;
        for (const Request& step : std::span(steps).first(std::min(index, std::size(steps)))) {
            clients[index].Note(Encode(step, packet));
            server.Receive(clients[index], packet);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::SteppedClock clock;
    server::RoomServer server(
        clock, [](std::string_view userId, std::string_view proof) { return proof == ProofOf(userId); },
        {.maxRooms = 2}, AreFriends);
    std::array<CheckedConnection, 5> clients;
    Populate(server, clients);

    for (Reader input({data, size}); input.HasMore();) {
        const auto choice = input.Next<uint8_t>();
        clock.Advance(choice / 64);
        CheckedConnection& client = clients[choice % clients.size()];
        const auto packet = input.Next<ByteView>();
        client.Note(packet);
        server.Receive(client, packet);
        server.Update();
    }

    for (CheckedConnection& client : clients)
        server.Lose(client);
    Require(server.ConnectionCount() == 0 && server.RoomCount() == 0);
    return 0;
}
