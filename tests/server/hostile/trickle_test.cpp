#include "server/hostile/hostile_server.h"

#include <fmt/format.h>

#include <list>
#include <thread>

namespace server::hostile {
namespace {

using Trickle = HostileServer;

/// The headers of a request whose body of a kilobyte comes one byte at a time.
std::string TrickledHeaders() {
    return "POST /getServerTime HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Content-Length: 1000\r\n\r\n";
}

TEST_F(Trickle, ABodyThatTricklesInIsCutOffAndFewAddressesCannotTakeEverySlot) {
    const Timings unloaded = HonestCalls(5);
    ASSERT_EQ(unloaded.failures, 0);

    constexpr int k_addresses = 8;
    constexpr int k_connectionsEach = 64;
    std::list<RawHttp> trickles;
    for (int address = 0; address < k_addresses; ++address) {
        for (int connection = 0; connection < k_connectionsEach; ++connection) {
            RawHttp& trickle = trickles.emplace_back(fmt::format("127.0.0.{}", 30 + address), Port());
            trickle.Write(TrickledHeaders());
        }
    }

    // One byte every two seconds from each, for longer than a request may take, while the honest client calls.
    Timings loaded;
    const auto start = Clock::now();
    int stillTrickling = 0;
    while (Clock::now() - start < 26s) {
        stillTrickling = 0;
        for (RawHttp& trickle : trickles)
            stillTrickling += trickle.Write("{");
        const Timings round = HonestCalls(1);
        loaded.seconds.push_back(round.seconds.front());
        loaded.failures += round.failures;
        std::this_thread::sleep_until(start + loaded.seconds.size() * 2s);
    }
    Note("trickling connections still open after 26 s", stillTrickling, "");
    Note("server memory", MemoryMiB(), "MiB");
    Note("honest calls, unloaded median", unloaded.Median() * 1000, "ms");
    Note("honest calls under attack median", loaded.Median() * 1000, "ms");
    Note("honest calls under attack max", loaded.Max() * 1000, "ms");
    Note("honest calls refused under attack", loaded.failures, "");
    EXPECT_EQ(loaded.failures, 0);
    EXPECT_EQ(stillTrickling, 0);
    EXPECT_LT(loaded.Median(), 10 * unloaded.Median() + 0.5);
}

} // namespace
} // namespace server::hostile
