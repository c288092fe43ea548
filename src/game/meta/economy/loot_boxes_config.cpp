/*
 * Reads and checks the chest settings, and looks up chests by rarity and card targets by category.
 * The limits set while reading are what the reward rolls lean on when they dereference a chest or
 * multiply by a card price.
 */
#include "game/meta/api/loot_boxes_config.h"

#include "game/app/api/localization.h"
#include "game/profile/api/profile_records.h"

namespace game {

void LootBoxPieceReward::Describe(Fields& fields) {
    fields.Required("rarity", rarity);
    fields.Required("cards", cards, AtLeast(1));
    // At least 1, because Apply recognises surplus cards by a converted amount above zero.
    fields.Required("priceCardInGold", priceCardInGold, AtLeast(1));
    fields.Optional("chance", chance, k_fraction);
}

void LootBoxRewardSettings::Describe(Fields& fields) {
    fields.Optional("gold", gold, k_notNegative);
    fields.Optional("stepRandGoldReward", stepRandGoldReward, k_notNegative);
    fields.Optional("stepsToRandGold", stepsToRandGold, k_notNegative);
    fields.Optional("ruby", ruby, k_notNegative);
    fields.Optional("stepRandRubyReward", stepRandRubyReward, k_notNegative);
    fields.Optional("stepsToRandRuby", stepsToRandRuby, k_notNegative);
    fields.Optional("chanceRuby", chanceRuby, k_fraction);
    fields.Optional("packs", packs, k_notNegative);
    fields.Optional("packsDoubleAds", packsDoubleAds, k_notNegative);
    // Order matters: RollPack adds up the chances in this order and falls back to the first entry.
    fields.Optional("packsPieces", packsPieces);
}

void LootBoxShopSettings::Describe(Fields& fields) {
    fields.Required("rarity", rarity);
    fields.Optional("priceInRuby", priceInRuby, k_notNegative);
    fields.Optional("price", price, k_notNegative);
    fields.Optional("freeEachDayForPremium", freeEachDayForPremium);
    fields.Optional("nameKey", nameKey);
    fields.Required("reward", reward);
}

// Null when no chest has this rarity. The pointer leads into lootBoxes, so it lasts only as long
// as that vector is unchanged.
const LootBoxShopSettings* LootBoxesConfig::TryGetByRarity(ERarityType rarity) const {
    return FindRecord(lootBoxes, &LootBoxShopSettings::rarity, rarity);
}

// Empty for categories that are not collected through cards. OpenPack calls value() on the answer,
// so an item category that chests can yield needs a case here.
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

// Relies on the enum order: values up to Legendary build a key such as "epic_chest_name", and
// later ones get the untranslated word "Chest".
std::string LootBoxesConfig::GetLocalizedChestTypeByRarity(ERarityType rarity) {
    return rarity <= ERarityType::Legendary ? Translate(ToLower(EnumName(rarity)) + "_chest_name") : "Chest";
}

void LootBoxesConfig::Describe(Fields& fields) {
    fields.Required("lootBoxes", lootBoxes);
    using enum ERarityType;
    // Runs after lootBoxes is read, since it counts its entries. Exactly one of each makes
    // TryGetByRarity non-null for these five, which TryGetDailyRewardData depends on.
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
