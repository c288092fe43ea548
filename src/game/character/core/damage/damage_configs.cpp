/*
 * Decides how much of a weapon's shot a body part takes, and bounds the largest single hit that a
 * set of items can deal. A lookup goes from the body part's entry to that entry's override for the
 * item's entity id, with a fallback at both steps. The bound runs the same per-part lookup over
 * the whole list of parts, with overrides switched on.
 */
#include "game/character/core/damage/damage_configs.h"

#include "game/data/api/item_config.h"
#include "game/data/api/weapon_config.h"

namespace game {
namespace {

/// A weapon's hit takes at least this, however weak its shot.
constexpr float k_leastHit = 1;

/// One shot of the weapon before the body part's share.
float StrongestShot(const WeaponConfig& weapon) {
    // The order of the steps sets the result: with damage 20, an ammunition multiplier of 1.5 and
    // an error range of 3, the shot is 20 * 1.5 + 3 = 33, as the error is not multiplied.
    float shot = weapon.damage;
    if (const auto* firearm = weapon.As<RaycastWeaponConfig>();
        firearm && firearm->reloadConfig && firearm->reloadConfig->ammo)
        shot *= firearm->reloadConfig->ammo->damageMultiplier;
    if (weapon.damageRandomErrorEnable)
        shot += std::abs(weapon.damageRandomErrorRange);
    // The floor comes before the blade's multipliers: without a random error, a blade of damage
    // 0.5 whose larger multiplier is 2 gives 1 * 2 = 2.
    shot = std::max(shot, k_leastHit);
    if (const auto* blade = weapon.As<MeleeWeaponConfig>())
        shot *= std::max(blade->damageEnemiesMult, blade->damageEnemiesRearMult);
    return shot;
}

} // namespace

void OverrideMultipierForWeaponCategory::Describe(Fields& fields) {
    fields.Required("weaponItemId", weaponItemId);
    fields.Optional("damageMultiplier", damageMultiplier);
}

float CharacterBodyPartDamageMultiplierSettings::GetDamageMultiplierOfWeaponCategory(bool useWeaponItemId,
                                                                                     std::string_view entityId) const {
    if (!useWeaponItemId)
        return damageMultiplier;
    // The first match wins, so a second override for the same item has no effect.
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

float CharacterBodyPartsDamageMultiplierConfig::LargestHit(std::span<const ItemConfig* const> items) const {
    // Null items and items that are not weapons add nothing, so a list without weapons gives 0.
    float largest = 0;
    for (const ItemConfig* item : items) {
        const auto* weapon = item ? item->As<WeaponConfig>() : nullptr;
        if (!weapon)
            continue;
        // A part without an entry of its own takes the shot whole.
        float multiplier = 1;
        for (const CharacterBodyPartDamageMultiplierSettings& part : characterBodyPartDamageMultipliers)
            multiplier = std::max(multiplier, part.GetDamageMultiplierOfWeaponCategory(true, item->entityId));
        largest = std::max(largest, StrongestShot(*weapon) * multiplier);
    }
    return largest;
}

} // namespace game
