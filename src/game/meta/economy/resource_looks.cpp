/*
 * Picks the icon for a resource and reads the icon and rarity settings from config. Icon choice
 * follows a fixed priority among its flags, and rarity entries must follow the enum's order.
 */
#include "game/meta/api/resource_looks.h"

#include "game/app/api/localization.h"
#include "platform/ui/graphics/sprite.h"

namespace game {

const Sprite* UserResourcesConfig::GetResourceIcon(EResourceType type, bool glowIcon, bool bigIcon) const {
    // XP is settled first because it has no big icon, so bigIcon has no effect on it.
    if (type == EResourceType::XP)
        return glowIcon ? xpGlowResourceIcon : xpResourceIcon;
    // Whatever is neither XP nor Ruby ends up with a gold icon.
    const bool isRuby = type == EResourceType::Ruby;
    // Size wins over glow: with both flags set, the big icon is returned.
    if (bigIcon)
        return isRuby ? rubyResourceBigIcon : goldResourceBigIcon;
    if (glowIcon)
        return isRuby ? rubyGlowResourceIcon : goldGlowResourceIcon;
    return isRuby ? rubyResourceIcon : goldResourceIcon;
}

void UserResourcesConfig::Describe(Fields& fields) {
    fields.Required("goldResourceIcon", goldResourceIcon);
    fields.Required("rubyResourceIcon", rubyResourceIcon);
    fields.Required("xpResourceIcon", xpResourceIcon);
    fields.Required("goldResourceBigIcon", goldResourceBigIcon);
    fields.Required("rubyResourceBigIcon", rubyResourceBigIcon);
    fields.Required("goldGlowResourceIcon", goldGlowResourceIcon);
    fields.Required("rubyGlowResourceIcon", rubyGlowResourceIcon);
    fields.Required("xpGlowResourceIcon", xpGlowResourceIcon);
}

void RarityTypeSettings::Describe(Fields& fields) {
    fields.Required("rarityType", rarityType);
    fields.Required("rarityColor", rarityColor);
    fields.Required("rarityTitleColor", rarityTitleColor);
    fields.Optional("unlockSound", unlockSound);
}

// The key is the enumerator's name in lower case, such as "epic", so renaming an enumerator also
// changes the translation key.
std::string RarityConfig::GetLocalizedNameOfRarity(ERarityType rarity) {
    return Translate(ToLower(EnumName(rarity)));
}

void RarityConfig::Describe(Fields& fields) {
    fields.Required("rarityTypeSettings", rarityTypeSettings);
    // Compares position by position with the enum values, so two swapped entries fail even though
    // both rarities are present.
    fields.Check(std::ranges::equal(rarityTypeSettings, EnumValues<ERarityType>().first(rarityTypeSettings.size()), {},
                                    &RarityTypeSettings::rarityType),
                 "expected one entry for each rarity, in their order");
}

} // namespace game
