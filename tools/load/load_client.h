#pragma once

#include "platform/rooms/room_client.h"

#include <unordered_map>

namespace tools {

/// What all the clients of a run have counted.
struct Tally {
    /// For each message that arrived, the time from its sending, in milliseconds.
    std::vector<float> delaysMs;
    int64_t updatesDue = 0;
    int64_t updatesReceived = 0;
    int64_t callsDue = 0;
    int64_t callsReceived = 0;
    int64_t callsOutOfOrder = 0;
    /// The times between a worker's looks at its clients' sockets while they send: what arrives waits up to one
    /// before its receiver reads it.
    int64_t looks = 0;
    double looksMs = 0;
    double longestLookMs = 0;
    /// The processor time that the workers took while their clients sent.
    double cpuSeconds = 0;

    void AddLook(double ms) {
        ++looks;
        looksMs += ms;
        longestLookMs = std::max(longestLookMs, ms);
    }
};

/// A guest who goes straight to a room, sends updates that carry their time, and times those of the others.
class LoadClient final : public platform::Tracked, private platform::ObjectTraffic {
public:
    LoadClient(const platform::Clock& clock, const std::string& address, int roomSize, Tally& tally);

    bool IsInFullRoom() const;
    void Dispatch() { m_client.Dispatch(); }
    /// The socket of the client's link, or -1 when it could not be told.
    int Socket() const { return m_socket; }
    /// An unreliable update the size of a character's, and now and then a reliable call as well.
    void SendUpdate();

private:
    struct Probe {
        int64_t sentMicroseconds = 0;
        int32_t callNumber = 0;
        protocol::ByteView padding;

        WIRE_FIELDS(sentMicroseconds, callNumber, padding)
    };

    std::unique_ptr<protocol::Link> OpenLink(const std::string& address);
    static int64_t NowMicroseconds();
    Probe Time(protocol::ByteView bytes);

    void Receive(const protocol::notice::Call& call) override;
    void Receive(const protocol::notice::Instantiate&) override {}
    void Receive(const protocol::notice::Destroy&) override {}
    void Receive(const protocol::notice::Poses& poses) override;

    platform::RoomClient m_client;
    int m_socket = -1;
    int m_roomSize;
    Tally& m_tally;
    int32_t m_updatesSent = 0;
    int32_t m_callsSent = 0;
    std::unordered_map<platform::ActorNumber, int32_t> m_lastCallBySender;
    protocol::Bytes m_buffer;
};

} // namespace tools
