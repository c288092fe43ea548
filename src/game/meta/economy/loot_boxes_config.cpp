#include "game/meta/api/loot_boxes_config.h"

#include "game/app/api/localization.h"
#include "game/profile/api/profile_records.h"

namespace game {

void LootBoxPieceReward::Describe(Fields& fields) {
    fields.Required("rarity", rarity);
    fields.Required("cards", cards);
    fields.Required("priceCardInGold", priceCardInGold);
    fields.Optional("chance", chance);
    fields.Check(cards > 0 && priceCardInGold > 0, "a pack holds cards, and a card is worth some gold");
}

void LootBoxRewardSettings::Describe(Fields& fields) {
    fields.Optional("gold", gold);
    fields.Optional("stepRandGoldReward", stepRandGoldReward);
    fields.Optional("stepsToRandGold", stepsToRandGold);
    fields.Optional("ruby", ruby);
    fields.Optional("stepRandRubyReward", stepRandRubyReward);
    fields.Optional("stepsToRandRuby", stepsToRandRuby);
    fields.Optional("chanceRuby", chanceRuby);
    fields.Optional("packs", packs);
    fields.Optional("packsDoubleAds", packsDoubleAds);
    fields.Optional("packsPieces", packsPieces);
}

void LootBoxShopSettings::Describe(Fields& fields) {
    fields.Required("rarity", rarity);
    fields.Optional("priceInRuby", priceInRuby);
    fields.Optional("price", price);
    fields.Optional("freeEachDayForPremium", freeEachDayForPremium);
    fields.Optional("nameKey", nameKey);
    fields.Required("reward", reward);
}

const LootBoxShopSettings* LootBoxesConfig::TryGetByRarity(ERarityType rarity) const {
    return FindRecord(lootBoxes, &LootBoxShopSettings::rarity, rarity);
}

std::optional<int> LootBoxesConfig::TryGetTargetCardsByCategory(EEntityCategory category) const {
    switch (category) {
    case EEntityCategory::Character: return targetCharCards;
    case EEntityCategory::Weapon: return targetWeaponCards;
    case EEntityCategory::Emotion: return targetEmotionCards;
    case EEntityCategory::Sticker: return targetStickerCards;
    case EEntityCategory::SkydiveGadget: return targetSkyGadgetCards;
    default: return std::nullopt;
    }
}

std::string LootBoxesConfig::GetLocalizedChestTypeByRarity(ERarityType rarity) {
    return rarity <= ERarityType::Legendary ? Translate(ToLower(EnumName(rarity)) + "_chest_name") : "Chest";
}

void LootBoxesConfig::Describe(Fields& fields) {
    fields.Required("lootBoxes", lootBoxes);
    using enum ERarityType;
    for (const ERarityType rarity : {Common, Rare, Epic, Legendary, Unknown})
        fields.Check(std::ranges::count(lootBoxes, rarity, &LootBoxShopSettings::rarity) == 1,
                     fmt::format("expected one chest of rarity {}", EnumName(rarity)));
    fields.Optional("targetCharCards", targetCharCards);
    fields.Optional("targetWeaponCards", targetWeaponCards);
    fields.Optional("targetEmotionCards", targetEmotionCards);
    fields.Optional("targetStickerCards", targetStickerCards);
    fields.Optional("targetSkyGadgetCards", targetSkyGadgetCards);
}

} // namespace game
