#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace platform {

struct DatagramQuery {
    enum class Carrier { Udp, Icmp };

    Carrier carrier = Carrier::Udp;
    std::string host{};
    uint16_t port = 0;
    std::vector<uint8_t> bytes{};
    float timeoutSeconds = 0;
};

struct DatagramReply {
    std::vector<uint8_t> bytes{};
    double roundTripSeconds = 0;
    /// Empty when a reply came.
    std::string error{};
};

/// Sends one datagram and waits for one back, on a thread of its own because looking up a name blocks.
std::future<DatagramReply> StartExchange(DatagramQuery query);

} // namespace platform
