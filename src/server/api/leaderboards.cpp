/*
 * Adds match results to monthly scores and reads them back as rankings or as one player's figures.
 * A score row belongs to a month, a region and a user, and the empty region stands for the world.
 * Record updates the world's row and, if a region is given, that region's row too. A new month
 * needs no reset, because its first result simply starts new rows.
 */
#include "server/api/leaderboards.h"

#include "server/api/reply.h"
#include "server/database/refusal.h"

namespace server {
namespace {

using platform::Node;

constexpr int64_t k_topPlayers = 100;
// The world's board counts as one of these, which leaves 31 regions a month.
constexpr int64_t k_maxBoardsPerPlayer = 32;

// Names the columns by position, so both queries must select them in this order.
Node ToEntries(const std::vector<SqlRow>& rows) {
    return RowsToNode(rows,
                      {"userId", "nickname", "xp", "totalBattles", "bestScore", "maxWinStreak", "totalVictories"});
}

} // namespace

Leaderboards::Leaderboards(Sql& sql, const platform::Clock& clock) : m_sql(sql), m_clock(clock) {
    // The index matches the filter and the order of TopPlayers. Ending with the user settles ties
    // the same way each time.
    m_sql.RunScript(R"(
        CREATE TABLE IF NOT EXISTS scores (
            month TEXT, region TEXT, user TEXT, xp INTEGER, battles INTEGER, best_score INTEGER, streak INTEGER,
            best_streak INTEGER, victories INTEGER, PRIMARY KEY (month, user, region));
        CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (month, region, victories DESC, best_score DESC, xp DESC, user);)");
}

void Leaderboards::Record(std::string_view userId, std::string_view region, MatchResult result) {
    AddTo("", userId, result);
    if (!region.empty())
        AddTo(region, userId, result);
    // Counting after the writes lets a player with 32 boards go on scoring on them, while a region
    // that brings the count to 33 fails.
    Require(m_sql.Count("SELECT count(*) FROM scores WHERE month = ? AND user = ?", {Month(), userId}) <=
                k_maxBoardsPerPlayer,
            HttpStatus::TooLarge, "the player is on too many regions' boards");
}

Node Leaderboards::TopPlayers(std::string_view region) {
    return ToEntries(m_sql.Rows("SELECT user, nickname, xp, battles, best_score, best_streak, victories"
                                " FROM scores JOIN players ON id = user WHERE month = ? AND region = ?"
                                " ORDER BY victories DESC, best_score DESC, xp DESC, user LIMIT ?",
                                {Month(), region, k_topPlayers}));
}

Node Leaderboards::StatsOf(std::string_view userId, std::string_view region) {
    const auto rows = m_sql.Rows("SELECT user, nickname, xp, battles, best_score, best_streak, victories"
                                 " FROM scores JOIN players ON id = user WHERE month = ? AND region = ? AND user = ?",
                                 {Month(), region, userId});
    Require(!rows.empty(), HttpStatus::NotFound, "the player is not on that board");
    return ToEntries(rows).Items().front();
}

void Leaderboards::AddTo(std::string_view region, std::string_view userId, MatchResult result) {
    // The right-hand sides see the row as it was before the update, so streak + 1 is worked out
    // twice. Win, win, loss, win gives streaks of 1, 2, 0, 1 and a best streak of 2. Experience is
    // replaced by the latest value, not summed.
    m_sql.Run(R"(
        INSERT INTO scores VALUES (?1, ?2, ?3, ?4, 1, ?5, ?6, ?6, ?6) ON CONFLICT DO UPDATE SET
            xp = ?4, battles = battles + 1, best_score = max(best_score, ?5), victories = victories + ?6,
            streak = iif(?6, streak + 1, 0), best_streak = max(best_streak, iif(?6, streak + 1, 0)))",
              {Month(), region, userId, result.xp, result.score, int64_t{result.isVictory}});
}

std::string Leaderboards::Month() const {
    // Cuts the date to its first seven characters, so months change at midnight UTC.
    return platform::FormatIsoDate(m_clock.UtcNow()).substr(0, std::string_view("yyyy-mm").size());
}

} // namespace server
