#pragma once

#include "game/character/core/api/character_enums.h"
#include "game/core/components/transform_shaker_process.h"

namespace game {

struct ItemConfig;

struct OverrideMultipierForWeaponCategory {
    /// An item's entity id.
    std::string weaponItemId;
    float damageMultiplier = 1;

    void Describe(Fields& fields);
};

struct CharacterBodyPartDamageMultiplierSettings {
    CharacterDamageTagDetector tagDetector = CharacterDamageTagDetector::PlayerBodyPelvis;
    float damageMultiplier = 1;
    std::vector<OverrideMultipierForWeaponCategory> overrides;

    /// A weapon with an override of its own uses that; every other uses the body part's.
    float GetDamageMultiplierOfWeaponCategory(bool useWeaponItemId, std::string_view entityId) const;
    void Describe(Fields& fields);
};

/// How hard each body part is hit, by weapon.
struct CharacterBodyPartsDamageMultiplierConfig final : DataAsset {
    std::vector<CharacterBodyPartDamageMultiplierSettings> characterBodyPartDamageMultipliers;

    /// 1 without an item, and for a body part that has no entry.
    float GetDamageMultiplierOfTagDetector(bool useWeaponItemId, const ItemConfig* item,
                                           CharacterDamageTagDetector tagDetector) const;
    /// The most that one hit of any of these weapons can take from a body so hit: the strongest shot, with its
    /// ammunition, its largest random error and a blade's thrust from behind, on the body part that it hurts most.
    float LargestHit(std::span<const ItemConfig* const> items) const;
    void Describe(Fields& fields) override {
        fields.Optional("characterBodyPartDamageMultipliers", characterBodyPartDamageMultipliers);
    }
};

/// The camera shakes of a hit and of a fall.
struct CharacterDamageEffectConfig final : DataAsset {
    ShakeEffectOfDamageSettings shakeEffect;
    ShakeEffectOfDamageSettings fallingShakeEffect;

    void Describe(Fields& fields) override {
        fields.Optional("shakeEffect", shakeEffect);
        fields.Optional("fallingShakeEffect", fallingShakeEffect);
    }
};

using ICharacterBodyPartsDamageMultiplierConfig = const CharacterBodyPartsDamageMultiplierConfig;
using ICharacterDamageEffectConfig = const CharacterDamageEffectConfig;

} // namespace game
