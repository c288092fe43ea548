/*
 * Models the login calendar as data: a month holds days, a day holds rewards, and a reward pairs a
 * kind with an amount. Pictures are kept apart, keyed by the same kind.
 */
#pragma once

#include "game/data/api/item_config.h"

namespace game {

// Values run from Gold at 0 to LegendaryCards at 9, so a kind inserted in the middle renumbers
// those after it.
enum class DailyRewardType {
    Gold,
    Ruby,
    CommonChest,
    RareChest,
    EpicChest,
    LegendaryChest,
    CommonCards,
    RareCards,
    EpicCards,
    LegendaryCards,
};
ENUM_NAMES(DailyRewardType, Gold, Ruby, CommonChest, RareChest, EpicChest, LegendaryChest, CommonCards, RareCards,
           EpicCards, LegendaryCards);

// The result is optional because kinds such as Gold have no rarity.
std::optional<ERarityType> TryGetBoxRarityFromDailyRewardType(DailyRewardType type);
std::optional<ERarityType> TryGetCardRarityFromDailyRewardType(DailyRewardType type);

struct DailyRewardData {
    DailyRewardType resourceType = DailyRewardType::Gold;
    int amount = 0;

    void Describe(Fields& fields);
};

/// A day of the calendar.
struct DailyRewardConfig {
    /// From 1.
    int rewardId = 0;
    /// Only the first is paid.
    std::vector<DailyRewardData> rewards;

    void Describe(Fields& fields);
};

struct DailyRewardMonthConfig final : DataAsset {
    std::vector<DailyRewardConfig> allDailyRewardConfig;

    void Describe(Fields& fields) override;
};

/// The calendar's pictures. A kind without one of its own gets the common chest's.
struct DailyRewardDisplayGraphicsConfig final : DataAsset {
    std::map<DailyRewardType, const Sprite*> icons;
    std::map<DailyRewardType, const Sprite*> backgrounds;

    // Go through these getters instead of the maps: a kind may be absent, and `at` would throw for
    // it.
    const Sprite* GetRewardIconByType(DailyRewardType type) const;
    const Sprite* GetRewardBackGroundByType(DailyRewardType type) const;

    void Describe(Fields& fields) override;
};

using IDailyRewardConfig = const DailyRewardConfig;
using IDailyRewardMonthConfig = const DailyRewardMonthConfig;

} // namespace game
