/*
 * Sets up a room server behind an in-memory front or an ENet front, and steers scripted clients
 * against it. Helpers queue requests on the clients, and Settle moves the packets back and forth
 * until the answers have arrived. Time passes for server and clients only when Wait advances their
 * common clock, so a test decides when a time limit is reached.
 */
#include "contract.h"

#include <fmt/format.h>

namespace platform {
namespace {

constexpr int k_roundsToSettle = 10;

std::string ProofOf(std::string_view userId) {
    return fmt::format("proof of {}", userId);
}

} // namespace

// Also restarts a running server. The old fronts are dropped before emplace destroys the server to
// which they refer.
void RoomContract::StartServer(const server::RoomServerSettings& settings) {
    StopServer();
    // Everybody is a friend of ann's, and of nobody else's.
    m_server.emplace(
        m_clock, [](std::string_view userId, std::string_view proof) { return proof == ProofOf(userId); }, settings,
        [](std::string_view userId, std::string_view /*friendId*/) { return userId == "ann"; });
    if (GetParam() == Form::Embedded)
        m_memory.emplace(*m_server);
    else
        m_enet.emplace(*m_server, "127.0.0.1", 0);
}

// The server object itself stays, so its counts can still be read, but no client reaches it.
void RoomContract::StopServer() {
    m_enet.reset();
    m_memory.reset();
}

// The hosted front was opened on port 0, which lets the system choose a free port, so the number
// has to be asked for.
std::unique_ptr<protocol::Link> RoomContract::OpenLink() {
    return m_memory ? m_memory->Connect() : ConnectOverEnet(fmt::format("127.0.0.1:{}", m_enet->Port()));
}

void RoomContract::Settle() {
    for (int round = 0; round < k_roundsToSettle; ++round) {
        for (ScriptedPeer& peer : m_peers) {
            // Dispatching first lets a reply made in a handler leave in the same round.
            peer.Dispatch();
            peer.Flush();
        }
        if (m_enet)
            m_enet->Serve(std::chrono::milliseconds(1));
    }
}

// The first settling delivers what was sent before the time passes, the second what the passing of
// time set off.
void RoomContract::Wait(double seconds) {
    Settle();
    m_clock.Advance(seconds);
    Settle();
}

// The peers are kept in a list, so the returned reference stays valid as more are added.
ScriptedPeer& RoomContract::NewPeer(const std::string& userId) {
    ScriptedPeer& peer = m_peers.emplace_back(m_clock);
    peer.SetEndpoint({[this] { return OpenLink(); }, ProofOf});
    peer.SetUserId(userId);
    peer.LocalPlayer().SetNickname("Nick " + userId);
    return peer;
}

ScriptedPeer& RoomContract::InLobby(const std::string& userId, const std::string& region, const std::string& version) {
    ScriptedPeer& peer = NewPeer(userId);
    peer.SetGameVersion(version);
    peer.ConnectToRegion(region);
    Settle();
    peer.JoinLobby();
    Settle();
    EXPECT_TRUE(peer.InLobby()) << userId;
    return peer;
}

ScriptedPeer& RoomContract::InArena(const std::string& userId) {
    ScriptedPeer& peer = InLobby(userId);
    // This counts all rooms of the server, so a test that opens another room must have called
    // InArena first.
    if (m_server->RoomCount() == 0)
        peer.CreateRoom("arena", {});
    else
        peer.JoinRoom("arena");
    Settle();
    EXPECT_TRUE(peer.InRoom()) << userId;
    return peer;
}

std::optional<DisconnectCause> RoomContract::GoodbyeAfter(const std::vector<protocol::Bytes>& packets, double seconds) {
    const auto link = OpenLink();
    for (const protocol::Bytes& packet : packets)
        link->Send(packet, protocol::Delivery::Reliable);

    // A hosted link first takes its ticket, then connects: the server has opened it after the second round.
    constexpr int k_roundsToOpen = 2;
    // Rounds 0 and 1 open the link, round 2 lets the given seconds pass, and round 3 reads what
    // came of it. A goodbye in an earlier round ends the loop at once.
    for (int round = 0; round < k_roundsToOpen + 2; ++round) {
        protocol::Notice notice;
        for (protocol::Bytes packet; link->Receive(packet) && protocol::Decode(packet, notice);) {
            if (const auto* goodbye = std::get_if<protocol::notice::Goodbye>(&notice))
                return goodbye->cause;
        }
        Wait(round == k_roundsToOpen ? seconds : 0);
    }
    return std::nullopt;
}

INSTANTIATE_TEST_SUITE_P(Both, RoomContract, testing::Values(Form::Embedded, Form::Hosted),
                         [](const auto& info) { return info.param == Form::Embedded ? "Embedded" : "Hosted"; });

} // namespace platform
