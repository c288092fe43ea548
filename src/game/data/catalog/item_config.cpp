/*
 * Reads the data that all items share, along with the settings for pickups, characters and
 * inventory slot colours. The common fields are split in two steps, so that a character can reuse
 * the sale fields and read its name, description and icon under keys of its own. Checks made here
 * reject values that later code could not send or look up.
 */
#include "game/data/api/item_config.h"

#include "game/character/core/api/character_settings_config.h"
#include "game/data/api/character_config.h"
#include "game/data/api/inventory_slots_colors_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/graphics/sprite.h"

namespace game {

void ItemPickupSettings::Describe(Fields& fields) {
    fields.Optional("pickupVisualPrefabName", pickupVisualPrefabName);
    fields.Optional("gameObjectData", gameObjectData);
    fields.Optional("pickupSound", pickupSound);
    fields.Optional("pickupAmount", pickupAmount, AtLeast(1));
    // Together with the lower bound this leaves 1 to 255; an amount of 256 is refused, since it
    // would wrap to 0 in a byte.
    fields.Check(std::in_range<uint8_t>(pickupAmount), "an amount travels as one byte");
}

// The asset's own name is set as the default for both ids before the fields are read. In the other
// order it would overwrite the ids that the data gives.
void ItemConfig::Read(Node node, Assets& assets) {
    configName = entityId = Name();
    DataAsset::Read(std::move(node), assets);
}

void ItemConfig::Describe(Fields& fields) {
    DescribeSalable(fields);
    fields.Optional("pickupSettings", pickupSettings);
    fields.Optional("itemName", itemName);
    fields.Optional("itemDescriptionKey", itemDescriptionKey);
    fields.Optional("icon", icon);
}

// Kept apart from `Describe` because `CharacterConfig` calls it directly. A field added here
// reaches characters too; one added to `ItemConfig::Describe` does not.
void ItemConfig::DescribeSalable(Fields& fields) {
    fields.Optional("configName", configName);
    fields.Optional("entityId", entityId);
    fields.Optional("order", order);
    fields.Optional("entityCategory", entityCategory);
    fields.Optional("cardImage", cardImage);
    fields.Optional("previewModelName", previewModelName);
    fields.Optional("previewModelScale", previewModelScale);
    fields.Optional("previewModelInGetScreenOffset", previewModelInGetScreenOffset);
    fields.Optional("previewModelInGetScreenScale", previewModelInGetScreenScale);
    fields.Optional("rarity", rarity);
    fields.Optional("pointOfSale", pointOfSale);
    fields.Optional("priceType", priceType);
    fields.Optional("price", price, k_notNegative);
    fields.Check(price >= 0, "a price is not negative");
}

// Does not call `ItemConfig::Describe`, so pickup settings are not read for a character. The name,
// description and avatar land in the inherited members, and code that handles any `ItemConfig` can
// show a character without a special case.
void CharacterConfig::Describe(Fields& fields) {
    DescribeSalable(fields);
    fields.Optional("characterName", itemName);
    fields.Optional("characterDescriptionKey", itemDescriptionKey);
    fields.Optional("avatar", icon);
    fields.Optional("gender", gender);
    fields.Optional("previewModelPosition", previewModelPosition);
    fields.Optional("previewModelRotation", previewModelRotation);
    fields.Optional("previewModelInLobbyPosition", previewModelInLobbyPosition);
    fields.Optional("previewModelInLobbyRotation", previewModelInLobbyRotation);
    fields.Optional("previewModelInLobbyScale", previewModelInLobbyScale);
    fields.Optional("gameplayPrefabName", gameplayPrefabName);
    fields.Optional("settings", settings);
}

void SlotColorsSettings::Describe(Fields& fields) {
    fields.Required("slotCategory", slotCategory);
    fields.Optional("bgNotActive", bgNotActive);
    fields.Optional("bgActive", bgActive);
    fields.Required("inventorySlotSelectedFrameColor", inventorySlotSelectedFrameColor);
}

void InventorySlotsColorsConfig::Describe(Fields& fields) {
    fields.Required("slotColorsSettings", slotColorsSettings);
    // `equal` compares both length and order, so a missing, repeated or swapped entry fails. With
    // Rifle listed before Melee, the third comparison already differs.
    fields.Check(
        std::ranges::equal(slotColorsSettings, EnumValues<SlotCategory>(), {}, &SlotColorsSettings::slotCategory),
        "expected one entry for each slot category, in their order");
}

} // namespace game
