/*
 * Reads the ladder of leagues and ranks from data, derives the values that depend on a rank's
 * position, and answers lookups by experience, index or unlocked card. OnLoaded flattens the ranks
 * of all leagues into m_allRanks, and the lookups by rank work on that list. Validate then relies
 * on the derived ranges to make sure that thresholds rise along the ladder, which the search in
 * GetRankFromXp needs.
 */
#include "game/meta/api/leagues_config.h"

#include "game/app/api/localization.h"
#include "platform/ui/graphics/sprite.h"

namespace game {

void ExpirienceReward::Describe(Fields& fields) {
    fields.Optional("givingType", givingType);
    fields.Required("value", value);
}

void ExpirienceConfig::Describe(Fields& fields) {
    fields.Optional("showNotificationReward", showNotificationReward);
    fields.Required("reward", reward);
    fields.Required("fromActions", fromActions);
    fields.Optional("expirienceModificators", expirienceModificators);
}

std::string RankConfig::RankNameLocalized() const {
    return Translate(rankNameKey);
}

void RankConfig::Describe(Fields& fields) {
    fields.Required("rankNameKey", rankNameKey);
    fields.Required("xpForReached", xpForReached, k_notNegative);
    fields.Optional("rankIcon", rankIcon);
    fields.Optional("rankIconNotAchieved", rankIconNotAchieved);
    fields.Optional("achievementRewards", achievementRewards);
    fields.Optional("chestRarity", chestRarity);
    fields.Optional("itemCardForUnlock", itemCardForUnlock);
    fields.Optional("charCardForUnlock", charCardForUnlock);
}

std::string LeagueConfig::LeagueNameLocalized() const {
    return Translate(leagueNameKey);
}

std::string LeagueConfig::FinalRankNameLocalized() const {
    return Translate(finalRankNameKey);
}

void LeagueConfig::Describe(Fields& fields) {
    fields.Required("leagueNameKey", leagueNameKey);
    fields.Required("finalRankNameKey", finalRankNameKey);
    fields.Required("ranks", ranks);
    // OnLoaded takes the last rank of each league, which an empty list does not have.
    fields.Check(!ranks.empty(), "a league has ranks");
    fields.Required("finalRankIcon", finalRankIcon);
    fields.Required("finalRankIconNotAchieved", finalRankIconNotAchieved);
    fields.Optional("finalRankIconSize", finalRankIconSize);
    fields.Optional("finalRankIconPosY", finalRankIconPosY);
}

void LeaguesSystemConfig::Describe(Fields& fields) {
    fields.Required("leagues", leagues);
    // With this and the check on ranks, m_allRanks has at least one entry, so front() and back()
    // can be used without a test.
    fields.Check(!leagues.empty(), "the ladder has leagues");
    fields.Required("expiriences", expiriences);
    fields.Required("spriteZeroRank", spriteZeroRank);
    fields.Optional("destroyBigObjectsExpirience", destroyBigObjectsExpirience);
    fields.Optional("maxDestroyBigObjectsInMatch", maxDestroyBigObjectsInMatch);
}

// m_allRanks stores pointers into the leagues' own vectors, so leagues and ranks must not be
// moved, added or removed afterwards.
void LeaguesSystemConfig::OnLoaded() {
    for (LeagueConfig& league : leagues) {
        league.leagueIndex = static_cast<int>(&league - leagues.data());
        for (RankConfig& rank : league.ranks) {
            // The size before the push is this rank's index in the whole ladder, counted across
            // leagues.
            rank.rankIndex = static_cast<int>(m_allRanks.size());
            rank.rankIndexInLeague = static_cast<int>(&rank - league.ranks.data());
            rank.leagueIndex = league.leagueIndex;
            rank.isLastRankInLeague = &rank == &league.ranks.back();
            // True for each rank of the last league, whatever its place there.
            rank.isLastRankInLastLeague = &league == &leagues.back();
            // Thresholds are totals over the whole ladder, so the range is the step from the
            // previous rank, even one in the league before. Thresholds of 100 and 250 give ranges
            // of 100 and 150.
            rank.xpRange = rank.xpForReached - (m_allRanks.empty() ? 0 : m_allRanks.back()->xpForReached);
            // A rank without a badge of its own wears its league's.
            rank.rankIcon = rank.rankIcon ? rank.rankIcon : league.finalRankIcon;
            rank.rankIconNotAchieved =
                rank.rankIconNotAchieved ? rank.rankIconNotAchieved : league.finalRankIconNotAchieved;
            // Has to come last: until here back() is the previous rank and size() is this rank's
            // index.
            m_allRanks.push_back(&rank);
        }
    }
}

void LeaguesSystemConfig::Validate() const {
    // A range of 0 or less would break the sorted order and the division in
    // LeaguesSystem::GetRankProgress. The first rank is measured from 0, so it needs more than 0
    // itself.
    for (const RankConfig* rank : m_allRanks)
        if (rank->xpRange <= 0)
            throw DataError(fmt::format("{}: '{}' must need more than the rank before", Name(), rank->rankNameKey));
}

const RankConfig& LeaguesSystemConfig::GetRankFromXp(int xp) const {
    // Finds the rank being worked towards, not the last one reached. With thresholds of 100 and
    // 250, 99 gives the first rank and 100 the second; from 250 on there is no next rank and the
    // last one is returned.
    const auto next = std::ranges::upper_bound(m_allRanks, xp, {}, &RankConfig::xpForReached);
    return next == m_allRanks.end() ? *m_allRanks.back() : **next;
}

const RankConfig* LeaguesSystemConfig::GetRankOfIndex(int index) const {
    return index >= 0 && index < std::ssize(m_allRanks) ? m_allRanks[index] : nullptr;
}

const LeagueConfig* LeaguesSystemConfig::GetLeagueOfIndex(int index) const {
    return index >= 0 && index < std::ssize(leagues) ? &leagues[index] : nullptr;
}

const RankConfig& LeaguesSystemConfig::GetNextRank(const RankConfig& rank) const {
    const RankConfig* next = GetRankOfIndex(rank.rankIndex + 1);
    // The last rank is its own next rank, so callers that walk upwards must compare to see the
    // end.
    return next ? *next : rank;
}

int LeaguesSystemConfig::GetIdRankByEntityID(std::string_view entityId) const {
    for (const RankConfig* rank : m_allRanks)
        for (const ItemConfig* card : {rank->itemCardForUnlock, rank->charCardForUnlock})
            if (card && card->entityId == entityId)
                return rank->rankIndex + 1;
    return -1;
}

const Sprite* LeaguesSystemConfig::GetRankSprite(const RankConfig* rank) const {
    if (!rank)
        return nullptr;
    if (rank == m_allRanks.front())
        return spriteZeroRank;
    // A rank stands for the step being worked towards, so in the middle of the ladder the badge is
    // that of the rank before it.
    return rank == m_allRanks.back() ? leagues.back().finalRankIcon : GetPrevRank(*rank)->rankIcon;
}

} // namespace game
