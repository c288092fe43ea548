#pragma once

#include "game/data/api/item_config.h"

namespace game {

struct SlotColorsSettings {
    SlotCategory slotCategory = SlotCategory::ArmorKit;
    const Sprite* bgNotActive = nullptr;
    const Sprite* bgActive = nullptr;
    Color inventorySlotSelectedFrameColor;

    void Describe(Fields& fields);
};

/// How the HUD draws each kind of inventory slot.
struct InventorySlotsColorsConfig final : DataAsset {
    /// One for each category, in the enum's order.
    std::vector<SlotColorsSettings> slotColorsSettings;

    /// The row at the category's place: found by position, which the load's check keeps equal to the category.
    const SlotColorsSettings& GetSlotColorSettingsOfCategory(SlotCategory category) const {
        return slotColorsSettings.at(static_cast<std::size_t>(category));
    }

    void Describe(Fields& fields) override;
};

using IInventorySlotsColorsConfig = const InventorySlotsColorsConfig;

} // namespace game
