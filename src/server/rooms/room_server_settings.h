#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "server/limits/allowance.h"

namespace server {

struct RoomServerSettings {
    /// Players meet only within a region. All are served by this one server; the first counts as the best.
    std::vector<std::string> regions = {"eu", "us", "asia"};
    size_t maxConnections = 2500;
    /// Counted from the first packet of a connect, so that one address cannot take the places of everybody else.
    size_t maxConnectionsPerAddress = 32;
    size_t maxRooms = 500;
    /// For each client. A master that fills a level with loot sends several hundred packets in one frame.
    RateLimit packets = {.perSecond = 1000, .burst = 5000};
    RateLimit bytes = {.perSecond = 256 * 1024, .burst = 1024 * 1024};
};

} // namespace server
