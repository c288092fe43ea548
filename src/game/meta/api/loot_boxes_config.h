#pragma once

#include "game/meta/api/daily_reward_config.h"
#include "game/meta/api/loot_box_reward_data.h"

namespace game {

/// A kind of card pack.
struct LootBoxPieceReward {
    ERarityType rarity = ERarityType::Common;
    int cards = 0;
    float chance = 0;
    /// Paid for each card that the player has no use for.
    int priceCardInGold = 0;

    void Describe(Fields& fields);
};

/// What one chest can hold.
struct LootBoxRewardSettings {
    /// For a seed that is to be drawn, and for the chest's own number of packs.
    static constexpr int k_default = -1;

    int gold = 0;
    int stepRandGoldReward = 0;
    int stepsToRandGold = 0;
    int ruby = 0;
    int stepRandRubyReward = 0;
    int stepsToRandRuby = 0;
    float chanceRuby = 0;
    int packs = 0;
    /// Included for premium players; the others may earn them with an advertisement.
    int packsDoubleAds = 0;
    /// The first also stands in for a kind that has no item left to give.
    std::vector<LootBoxPieceReward> packsPieces;

    int MaxGold() const { return gold + stepRandGoldReward * stepsToRandGold; }
    int MaxRuby() const { return ruby + stepRandRubyReward * stepsToRandRuby; }
    int TotalPacks() const { return packs + packsDoubleAds; }
    bool ExistsRewardDoubleAds() const;

    /// Rolls the chest or, with `doubleAds`, only its extra packs if there are any to earn. Pass one `listOfExclude`
    /// to all rolls that are applied together, so that no item comes twice.
    std::optional<LootBoxRewardData> TryGetRewardData(bool doubleAds = false,
                                                      std::vector<std::string>* listOfExclude = nullptr,
                                                      int randSeed = k_default, int cardsCount = k_default) const;
    /// One pack of that rarity.
    std::optional<LootBoxRewardData> TryGetSingleCardRewardData(ERarityType rarity, int randSeed, int amount) const;

    void Describe(Fields& fields);
};

struct LootBoxShopSettings {
    ERarityType rarity = ERarityType::Common;
    bool priceInRuby = false;
    int price = 0;
    bool freeEachDayForPremium = false;
    std::string nameKey;
    LootBoxRewardSettings reward;

    bool IsFree() const { return price == 0; }

    void Describe(Fields& fields);
};

/// The chests of the meta game. The one of rarity `Unknown` is not sold: it holds the calendar's card packs.
struct LootBoxesConfig final : DataAsset {
    std::vector<LootBoxShopSettings> lootBoxes;
    int targetCharCards = 100;
    int targetWeaponCards = 50;
    int targetEmotionCards = 25;
    int targetStickerCards = 10;
    int targetSkyGadgetCards = 30;

    const LootBoxShopSettings* TryGetByRarity(ERarityType rarity) const;
    /// How many cards unlock an item; nothing for a category without cards.
    std::optional<int> TryGetTargetCardsByCategory(EEntityCategory category) const;
    /// Rolls a calendar day: a bundle for each of its chests, or else one.
    std::vector<LootBoxRewardData> TryGetDailyRewardData(const DailyRewardConfig& day) const;
    static std::string GetLocalizedChestTypeByRarity(ERarityType rarity);

    void Describe(Fields& fields) override;
};

using ILootBoxesConfig = const LootBoxesConfig;

} // namespace game
