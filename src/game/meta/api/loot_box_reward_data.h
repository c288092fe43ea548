#pragma once

#include "game/data/api/item_config.h"

namespace game {

/// Cards of one item.
struct CardReward {
    ERarityType rarity = ERarityType::Common;
    const ItemConfig* item = nullptr;
    int amount = 0;
    /// Above 0, this is paid in place of the cards.
    int convertedGold = 0;
    /// What the player held when the line was rolled, and what unlocks the item.
    int currCardsCount = 0;
    int targetCardsCount = 0;

    bool IsCompleted() const { return amount + currCardsCount >= targetCardsCount; }
};

/// What a chest, a calendar day or the wheel hands out.
struct LootBoxRewardData {
    ERarityType chestRarityFromLootBox = ERarityType::Unknown;
    bool rewardIsFromLootBox = false;
    /// Of the last pack that was rolled.
    int priceCardInGold = 0;
    int gold = 0;
    int ruby = 0;
    std::vector<CardReward> entitiesCards;
    /// The items that a follow-up roll for the same chest must not repeat.
    std::vector<std::string> listOfExclude;

    /// Credits it all to the profile; call it once.
    void Apply() const;
};

} // namespace game
