/*
 * Answers whether the game's server or another host can be reached, without blocking the frame.
 * The server is asked over the shared connection, so that check also updates its connected state;
 * pings and UDP queries run as datagram exchanges whose futures are looked at once a frame.
 */
#include "platform/cloud/network_probe.h"

#include "platform/scene/world.h"
#include "protocol/cloud/names.h"

namespace platform {
namespace {

/// The system fills in the checksum and the identifier.
constexpr uint8_t k_echoRequest[] = {8, 0, 0, 0, 0, 0, 0, 1};

} // namespace

NetworkProbe::NetworkProbe() : m_connection(Service<CloudConnection>()) {}

Task<bool> NetworkProbe::IsServerReachable() {
    const HttpResponse response = co_await m_connection.Get(protocol::endpoints::k_hello);
    // An answer with a failure status counts as unreachable too.
    co_return response.Succeeded();
}

Task<bool> NetworkProbe::Ping(std::string address, float timeoutSeconds) {
    // Without an address no exchange is started.
    if (address.empty())
        co_return false;
    const DatagramReply reply = co_await Exchange({
        .carrier = DatagramQuery::Carrier::Icmp,
        .host = std::move(address),
        .bytes = {std::begin(k_echoRequest), std::end(k_echoRequest)},
        .timeoutSeconds = timeoutSeconds,
    });
    // Only the absence of an error counts; the reply's bytes are not examined.
    co_return reply.error.empty();
}

Task<DatagramReply> NetworkProbe::QueryUdp(std::string host, uint16_t port, std::vector<uint8_t> bytes,
                                           float timeoutSeconds) {
    return Exchange({DatagramQuery::Carrier::Udp, std::move(host), port, std::move(bytes), timeoutSeconds});
}

Task<DatagramReply> NetworkProbe::Exchange(DatagramQuery query) {
    std::future<DatagramReply> reply = StartExchange(std::move(query));
    // Waits a frame before the first look, so even an immediate reply arrives in a later frame.
    // The zero wait merely asks for the state, and `get` below then returns without blocking.
    do {
        co_await NextFrame();
    } while (reply.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    co_return reply.get();
}

} // namespace platform
