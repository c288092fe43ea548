#pragma once

#include <string_view>

#include "platform/base/clock.h"
#include "platform/base/node.h"
#include "server/database/sql.h"

namespace server {

struct MatchResult {
    int32_t xp;
    int32_t score;
    bool isVictory;
};

/// A board for the world and one for each region, begun anew with each month of the server's clock. Players rank by
/// victories, then best score, then experience. An empty region means the world.
class Leaderboards {
public:
    Leaderboards(Sql& sql, const platform::Clock& clock);

    void Record(std::string_view userId, std::string_view region, MatchResult result);
    platform::Node TopPlayers(std::string_view region);
    platform::Node StatsOf(std::string_view userId, std::string_view region);

private:
    void AddTo(std::string_view region, std::string_view userId, MatchResult result);
    std::string Month() const;

    Sql& m_sql;
    const platform::Clock& m_clock;
};

} // namespace server
