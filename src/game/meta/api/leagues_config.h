#pragma once

#include "game/data/api/game_action_data.h"
#include "game/data/api/item_config.h"
#include "game/meta/api/user_resources_controller.h"

namespace game {

/// An increaser adds its value. A multiplier adds its value times the action's number or, without one, times the
/// reward so far.
enum class EGivingType { Increaser, Multiplier };
ENUM_NAMES(EGivingType, Increaser, Multiplier);

struct ExpirienceReward {
    EGivingType givingType = EGivingType::Increaser;
    float value = 0;

    void Describe(Fields& fields);
};

/// A rule by which actions in a match earn experience.
struct ExpirienceConfig final : DataAsset {
    bool showNotificationReward = true;
    ExpirienceReward reward;
    std::vector<const GameActionUniversalDataConfig*> fromActions;
    /// The rules for a matched action's modifiers.
    std::vector<const ExpirienceConfig*> expirienceModificators;

    void Describe(Fields& fields) override;
};

struct RankConfig {
    std::string rankNameKey;
    const Sprite* rankIcon = nullptr;
    const Sprite* rankIconNotAchieved = nullptr;
    int xpForReached = 0;
    std::vector<RewardData> achievementRewards;
    /// The claiming screen opens this chest.
    std::optional<ERarityType> chestRarity;
    const ItemConfig* itemCardForUnlock = nullptr;
    const ItemConfig* charCardForUnlock = nullptr;

    // Derived when the ladder is loaded.
    int rankIndex = 0;
    int rankIndexInLeague = 0;
    int leagueIndex = 0;
    bool isLastRankInLeague = false;
    /// True for every rank of the last league.
    bool isLastRankInLastLeague = false;
    /// From the rank before.
    int xpRange = 0;

    std::string RankNameLocalized() const;
    bool IsChestReward() const { return chestRarity.has_value(); }

    void Describe(Fields& fields);
};

struct LeagueConfig {
    std::string leagueNameKey;
    std::string finalRankNameKey;
    std::vector<RankConfig> ranks;
    const Sprite* finalRankIcon = nullptr;
    const Sprite* finalRankIconNotAchieved = nullptr;
    float finalRankIconSize = 0;
    float finalRankIconPosY = 0;
    int leagueIndex = 0;

    std::string LeagueNameLocalized() const;
    std::string FinalRankNameLocalized() const;
    int XpRange() const { return ranks.back().xpForReached - ranks.front().xpForReached; }

    void Describe(Fields& fields);
};

/// The ladder, and all that can be asked of it without a player.
struct LeaguesSystemConfig final : DataAsset {
    std::vector<LeagueConfig> leagues;
    std::vector<const ExpirienceConfig*> expiriences;
    const Sprite* spriteZeroRank = nullptr;
    /// Only so many of the actions that match this rule earn anything in one match.
    const ExpirienceConfig* destroyBigObjectsExpirience = nullptr;
    int maxDestroyBigObjectsInMatch = 3;

    const std::vector<const RankConfig*>& AllRanks() const { return m_allRanks; }
    /// The first that this experience has not reached, or else the last.
    const RankConfig& GetRankFromXp(int xp) const;
    const LeagueConfig& GetLeagueOfRank(const RankConfig& rank) const { return leagues.at(rank.leagueIndex); }
    // Null beyond the ladder's ends.
    const RankConfig* GetRankOfIndex(int index) const;
    const LeagueConfig* GetLeagueOfIndex(int index) const;
    const RankConfig* GetPrevRank(const RankConfig& rank) const { return GetRankOfIndex(rank.rankIndex - 1); }
    const LeagueConfig* GetPrevLeague(const LeagueConfig& league) const {
        return GetLeagueOfIndex(league.leagueIndex - 1);
    }
    /// The last rank is its own next.
    const RankConfig& GetNextRank(const RankConfig& rank) const;
    /// The number, from 1, of the rank that unlocks that card; -1 when none does.
    int GetIdRankByEntityID(std::string_view entityId) const;
    /// The standing of a player who works towards that rank.
    const Sprite* GetRankSprite(const RankConfig* rank) const;

    void Describe(Fields& fields) override;
    void OnLoaded() override;
    void Validate() const override;

private:
    std::vector<const RankConfig*> m_allRanks;
};

using IExpirienceConfig = const ExpirienceConfig;
using IRankConfig = const RankConfig;
using ILeagueConfig = const LeagueConfig;
using ILeaguesSystemConfig = const LeaguesSystemConfig;

} // namespace game
