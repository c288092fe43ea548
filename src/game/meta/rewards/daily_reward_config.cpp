/*
 * Reads the daily reward calendar and its pictures, and maps reward types to chest or card
 * rarities. The Describe methods refuse data that later code could not handle: the picture lookup
 * needs an entry for the common chest, and DailyRewardSystem takes the number of days as the
 * number of the last day.
 */
#include "game/meta/api/daily_reward_config.h"

#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

/// The four kinds from `common` on stand for the four rarities.
std::optional<ERarityType> RarityAmong(DailyRewardType type, DailyRewardType common) {
    // The distance from common is read as a rarity, so both enums must keep their rarities in the
    // same order, without gaps. Anything outside Common to Legendary gives no rarity.
    const auto rarity = static_cast<ERarityType>(static_cast<int>(type) - static_cast<int>(common));
    return rarity >= ERarityType::Common && rarity <= ERarityType::Legendary ? std::optional(rarity) : std::nullopt;
}

const Sprite* PictureOf(const std::map<DailyRewardType, const Sprite*>& pictures, DailyRewardType type) {
    // at() throws on a missing key, so the fallback entry has to exist; Describe checks that for
    // both maps.
    return pictures.at(pictures.contains(type) ? type : DailyRewardType::CommonChest);
}

} // namespace

std::optional<ERarityType> TryGetBoxRarityFromDailyRewardType(DailyRewardType type) {
    return RarityAmong(type, DailyRewardType::CommonChest);
}

std::optional<ERarityType> TryGetCardRarityFromDailyRewardType(DailyRewardType type) {
    return RarityAmong(type, DailyRewardType::CommonCards);
}

void DailyRewardData::Describe(Fields& fields) {
    fields.Required("resourceType", resourceType);
    fields.Required("amount", amount, k_notNegative);
    // k_notNegative would still let 0 through.
    fields.Check(amount > 0, "a reward has an amount");
}

void DailyRewardConfig::Describe(Fields& fields) {
    fields.Required("rewardId", rewardId);
    fields.Required("rewards", rewards);
    fields.Check(!rewards.empty(), "a day has a reward");
}

void DailyRewardMonthConfig::Describe(Fields& fields) {
    fields.Required("allDailyRewardConfig", allDailyRewardConfig);
    int expected = 0;
    // Ids 1, 2, 3 pass, while 1, 3 fails at the second day, where 2 is expected.
    for (const DailyRewardConfig& day : allDailyRewardConfig)
        fields.Check(day.rewardId == ++expected, "the days are numbered from 1");
}

const Sprite* DailyRewardDisplayGraphicsConfig::GetRewardIconByType(DailyRewardType type) const {
    return PictureOf(icons, type);
}

const Sprite* DailyRewardDisplayGraphicsConfig::GetRewardBackGroundByType(DailyRewardType type) const {
    return PictureOf(backgrounds, type);
}

void DailyRewardDisplayGraphicsConfig::Describe(Fields& fields) {
    fields.Required("icons", icons);
    fields.Required("backgrounds", backgrounds);
    fields.Check(icons.contains(DailyRewardType::CommonChest) && backgrounds.contains(DailyRewardType::CommonChest),
                 "the common chest's pictures stand in for the missing ones");
}

} // namespace game
