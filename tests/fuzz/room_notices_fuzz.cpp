// A hostile server, or hostile peers behind an honest one, against a world's room client. The input is a list of
// steps: a byte that picks what the client does next, then a packet for it.

#include "platform/rooms/module.h"
#include "platform/rooms/network.h"
#include "platform/rooms/remote_call.h"
#include "platform/scene/template.h"

#include <cstdlib>

namespace {

using namespace platform;
namespace notice = protocol::notice;

using Inbox = std::deque<protocol::Bytes>;

// Plays the server's end of the connection: what the test queues arrives one packet per Receive,
// and whatever the client sends is dropped. It reports itself open at all times.
class FedLink final : public protocol::Link {
public:
    explicit FedLink(Inbox& inbox) : m_inbox(inbox) {}

    void Send(protocol::ByteView, protocol::Delivery) override {}
    void Flush() override {}
    bool IsClosed() const override { return false; }

    bool Receive(protocol::Bytes& packet) override {
        if (m_inbox.empty())
            return false;
        packet = std::move(m_inbox.front());
        m_inbox.pop_front();
        return true;
    }

private:
    // Borrowed, because the endpoint makes a new link each time it is called while the queue
    // belongs to the test; packets that one link leaves unread are there for the next.
    Inbox& m_inbox;
};

// Gives packets remote calls that act on the network while a call is being handled: Small sends
// Large to the player it is given, and Large destroys the object's own view.
class Target final : public NetworkComponent {
    void Small(bool, Player& player) { m_large.ToPlayer(player, "", {}, {}); }
    void Large(std::string_view, const NetworkTable&, Vector3) { Service<Network>().Destroy(View()); }

    RemoteCall<&Target::Small> m_small{this, "s", From::Owner};
    RemoteCall<&Target::Large> m_large{this, "l", From::Anyone};
};

/// Puts the client into a room whose master, player 1, owns one object.
void EnterRoom(Network& network, Inbox& inbox) {
    // Dispatches each notice before the next call on the client, since the steps build on one
    // another: the region is entered before the room is asked for.
    const auto deliver = [&](const protocol::Notice& notice) {
        protocol::Encode(notice, inbox.emplace_back());
        network.Dispatch();
    };
    network.ConnectToBestRegion();
    deliver(notice::Welcome{{"eu"}});
    deliver(notice::RegionEntered{});
    network.JoinRoom("r");
    deliver(notice::RoomJoined{.localActor = 2, .master = 1, .players = {{1}, {2}, {3}}});
    deliver(notice::Instantiate{.sender = 1, .message = {protocol::CreatedViewId(1, 0, false), "t"}});
}

void Act(Network& network, uint8_t choice) {
    switch (choice) {
    case 1: network.LeaveRoom(); break;
    case 2: network.JoinLobby(); break;
    case 3: network.JoinRandomOrCreateRoom({}, {}); break;
    case 4: network.Disconnect(); break;
    case 5: network.ConnectToBestRegion(); break;
    case 6: network.GoOffline(); break;
    case 7: network.SetQueuePaused(!network.IsQueuePaused()); break;
    // Cases 8 and 9 subscribe calls that change the connection, so that a later step can re-enter
    // the network from inside one of its own events.
    case 8: network.OnPreDisconnected.Add(&network, &Network::GoOffline); break;
    case 9: network.OnPlayerLeftRoom.Add(&network, &Network::Disconnect); break;
    default: break;
    }
}

/// What game code takes for granted whenever it is in a room.
bool IsConsistent(Network& network) {
    const Room* room = network.CurrentRoom();
    if (!room)
        return !network.InRoom();
    // Compares addresses, not numbers: looking up the local player's actor must lead to the very
    // object that LocalPlayer returns.
    return room->Master().IsInRoom() && room->FindPlayer(network.LocalPlayer().Actor()) == &network.LocalPlayer();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetConsoleLogLevel(LogLevel::Error);
    SteppedClock clock;
    Inbox inbox;
    World world(clock, {.assetRoots = {"no-assets"}});
    RegisterRooms(world.Types());
    world.Types().AddComponents<Target>();
    world.GetAssets().Define<Template>("t: {NetworkView: {}, TransformSync: {}, Target: {}}");

    auto& network = Service<Network>();
    network.SetEndpoint({[&] { return std::make_unique<FedLink>(inbox); }});
    EnterRoom(network, inbox);

    for (protocol::Reader input({data, size}); input.HasMore();) {
        Act(network, input.Next<uint8_t>());
        // An empty packet queues nothing, so such a step is the client's action and a frame alone.
        const auto packet = input.Next<protocol::ByteView>();
        if (!packet.empty())
            inbox.emplace_back(packet.begin(), packet.end());
        clock.Advance(1.0 / 30);
        world.RunFrame();
        if (!IsConsistent(network))
            std::abort();
    }
    return 0;
}
