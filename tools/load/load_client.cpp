#include "tools/load/load_client.h"

#include "platform/rooms/room_endpoint.h"

#include <chrono>

namespace tools {
namespace {

constexpr int k_updatesPerCall = 10;
constexpr std::array<uint8_t, 100> k_padding{};

} // namespace

LoadClient::LoadClient(const platform::Clock& clock, const std::string& address, int roomSize, Tally& tally)
    : m_client(clock), m_roomSize(roomSize), m_tally(tally) {
    m_client.SetEndpoint({[this, address] { return OpenLink(address); }});
    // A version of its own keeps the load away from real players.
    m_client.SetGameVersion("load");
    m_client.SetObjectTraffic(this);
    m_client.OnConnectedToMaster.Add(this, [this] { m_client.JoinRandomOrCreateRoom({}, {.maxPlayers = m_roomSize}); });
    m_client.ConnectToBestRegion();
}

bool LoadClient::IsInFullRoom() const {
    return m_client.InRoom() && m_client.CurrentRoom()->PlayerCount() == m_roomSize;
}

void LoadClient::SendUpdate() {
    const bool withCall = m_updatesSent++ % k_updatesPerCall == 0;
    const Probe probe{NowMicroseconds(), withCall ? ++m_callsSent : 0, k_padding};
    const protocol::ByteView bytes = protocol::Encode(probe, m_buffer);

    m_client.Send(protocol::request::Poses{bytes});
    m_tally.updatesDue += m_roomSize - 1;
    if (withCall) {
        m_client.Send(protocol::request::Call{.name = "ProbeRPC", .arguments = bytes});
        m_tally.callsDue += m_roomSize - 1;
    }
    m_client.Flush();
}

std::unique_ptr<protocol::Link> LoadClient::OpenLink(const std::string& address) {
    auto link = platform::ConnectOverEnet(address);
    m_socket = link->Socket();
    return link;
}

int64_t LoadClient::NowMicroseconds() {
    // The machine's clock rather than the process's, since sender and receiver may be in different processes.
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LoadClient::Probe LoadClient::Time(protocol::ByteView bytes) {
    const auto probe = protocol::Reader(bytes).Next<Probe>();
    m_tally.delaysMs.push_back(static_cast<float>(NowMicroseconds() - probe.sentMicroseconds) / 1000);
    return probe;
}

void LoadClient::Receive(const protocol::notice::Call& call) {
    const int32_t number = Time(call.message.arguments).callNumber;
    ++m_tally.callsReceived;
    if (number != std::exchange(m_lastCallBySender[call.sender], number) + 1)
        ++m_tally.callsOutOfOrder;
}

void LoadClient::Receive(const protocol::notice::Poses& poses) {
    Time(poses.message.samples);
    ++m_tally.updatesReceived;
}

} // namespace tools
