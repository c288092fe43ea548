#pragma once

#include "platform/cloud/cloud_connection.h"
#include "platform/cloud/transport/datagram.h"

namespace platform {

/// Asks the network small questions without holding up the frame.
class NetworkProbe : public Tracked {
public:
    NetworkProbe();

    /// Whether the game's server answers, which is what being online means here.
    Task<bool> IsServerReachable();
    /// Whether an IPv4 host answers an echo. False for an empty address, and where the system allows users no echoes.
    Task<bool> Ping(std::string address, float timeoutSeconds);
    /// Sends one UDP datagram, such as a request for the time, and gives the first that comes back.
    Task<DatagramReply> QueryUdp(std::string host, uint16_t port, std::vector<uint8_t> bytes, float timeoutSeconds);

private:
    Task<DatagramReply> Exchange(DatagramQuery query);

    CloudConnection& m_connection;
};

} // namespace platform
