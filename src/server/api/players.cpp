/*
 * Keeps one row per player id, where an update merges into the stored row and a lookup of an
 * unknown id gives a player with nothing but the id set.
 */
#include "server/api/players.h"

namespace server {

Players::Players(Sql& sql) : m_sql(sql) {
    m_sql.RunScript("CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, avatar TEXT, nickname TEXT)");
}

Player Players::Update(const Player& player) {
    // With "Ann" stored, an update with an empty nickname and a new avatar changes only the
    // avatar.
    m_sql.Run("INSERT INTO players VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE"
              " SET avatar = iif(?2 = '', avatar, ?2), nickname = iif(?3 = '', nickname, ?3)",
              {player.id, player.avatar, player.nickname});
    return Find(player.id);
}

Player Players::Find(std::string_view id) {
    const auto row = m_sql.FirstRow("SELECT avatar, nickname FROM players WHERE id = ?", {id});
    return row ? Player{std::string(id), row->Text(0), row->Text(1)} : Player{std::string(id)};
}

} // namespace server
