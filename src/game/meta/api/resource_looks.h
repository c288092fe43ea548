/*
 * Collects the authored icons, colours and sounds by which currencies and rarities are shown. The
 * rarity getters share one lookup, which takes the enum's number as the index into the settings.
 */
#pragma once

#include "game/data/api/item_config.h"

namespace game {

struct UserResourcesConfig final : DataAsset {
    const Sprite* goldResourceIcon = nullptr;
    const Sprite* rubyResourceIcon = nullptr;
    const Sprite* xpResourceIcon = nullptr;
    const Sprite* goldResourceBigIcon = nullptr;
    const Sprite* rubyResourceBigIcon = nullptr;
    const Sprite* goldGlowResourceIcon = nullptr;
    const Sprite* rubyGlowResourceIcon = nullptr;
    const Sprite* xpGlowResourceIcon = nullptr;

    // Experience has no big icon among the fields, and no field holds an icon that is both big and
    // glowing.
    const Sprite* GetResourceIcon(EResourceType type, bool glowIcon = false, bool bigIcon = false) const;

    void Describe(Fields& fields) override;
};

struct RarityTypeSettings {
    ERarityType rarityType = ERarityType::Common;
    Color rarityColor;
    Color rarityTitleColor;
    std::string unlockSound;

    void Describe(Fields& fields);
};

struct RarityConfig final : DataAsset {
    /// From common to mythical.
    std::array<RarityTypeSettings, 5> rarityTypeSettings;

    Color GetColorOfRarity(ERarityType rarity) const { return Of(rarity).rarityColor; }
    Color GetColorTitleOfRarity(ERarityType rarity) const { return Of(rarity).rarityTitleColor; }
    const std::string& GetUnlockSoundNameOfRarity(ERarityType rarity) const { return Of(rarity).unlockSound; }
    static std::string GetLocalizedNameOfRarity(ERarityType rarity);

    void Describe(Fields& fields) override;

private:
    // The position alone decides, and an entry's own `rarityType` is not consulted, so the
    // authored order must follow the enum. A number outside 0 to 4 throws `std::out_of_range`; a
    // negative one becomes a huge index.
    const RarityTypeSettings& Of(ERarityType rarity) const {
        return rarityTypeSettings.at(static_cast<std::size_t>(rarity));
    }
};

using IUserResourcesConfig = const UserResourcesConfig;
using IRarityConfig = const RarityConfig;

} // namespace game
