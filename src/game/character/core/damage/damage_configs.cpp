#include "game/character/core/damage/damage_configs.h"

#include "game/data/api/item_config.h"

namespace game {

void OverrideMultipierForWeaponCategory::Describe(Fields& fields) {
    fields.Required("weaponItemId", weaponItemId);
    fields.Optional("damageMultiplier", damageMultiplier);
}

float CharacterBodyPartDamageMultiplierSettings::GetDamageMultiplierOfWeaponCategory(bool useWeaponItemId,
                                                                                     std::string_view entityId) const {
    if (!useWeaponItemId)
        return damageMultiplier;
    const auto found = std::ranges::find(overrides, entityId, &OverrideMultipierForWeaponCategory::weaponItemId);
    return found == overrides.end() ? damageMultiplier : found->damageMultiplier;
}

void CharacterBodyPartDamageMultiplierSettings::Describe(Fields& fields) {
    fields.Required("tagDetector", tagDetector);
    fields.Optional("damageMultiplier", damageMultiplier);
    fields.Optional("overrides", overrides);
}

float CharacterBodyPartsDamageMultiplierConfig::GetDamageMultiplierOfTagDetector(
    bool useWeaponItemId, const ItemConfig* item, CharacterDamageTagDetector tagDetector) const {
    if (!item)
        return 1;
    const auto& parts = characterBodyPartDamageMultipliers;
    const auto found = std::ranges::find(parts, tagDetector, &CharacterBodyPartDamageMultiplierSettings::tagDetector);
    return found == parts.end() ? 1 : found->GetDamageMultiplierOfWeaponCategory(useWeaponItemId, item->entityId);
}

} // namespace game
