#pragma once

#include <string>
#include <string_view>

#include "server/database/sql.h"

namespace server {

/// What other players see of a player.
struct Player {
    std::string id{};
    std::string avatar{};
    std::string nickname{};
};

/// The latest nickname and character of each player, kept once for friend lists, parties and leaderboards.
class Players {
public:
    explicit Players(Sql& sql);

    /// An empty avatar or nickname keeps the earlier one. Returns the player as now known.
    Player Update(const Player& player);
    Player Find(std::string_view id);

private:
    Sql& m_sql;
};

} // namespace server
