#pragma once

#include "game/data/api/item_enums.h"

namespace platform {
class AudioClip;
}

namespace game {

struct CharacterAimingConfig;
struct CharacterAnimatorConfig;
struct CharacterBodyPartsDamageMultiplierConfig;
struct CharacterCameraConfig;
struct CharacterDamageEffectConfig;
struct CharacterFootStepsConfig;
struct CharacterInventoryConfig;
struct CharacterMovementConfig;
struct CharacterSkydivingConfig;

/// The sounds of a character's body.
struct CharacterSoundsConfig final : DataAsset {
    std::vector<const AudioClip*> damageAudioClips;
    /// Hurt by the shrinking zone.
    std::vector<const AudioClip*> damageZoneAudioClips;
    std::vector<const AudioClip*> jumpAudioClips;
    std::vector<const AudioClip*> damageFallingAudioClips;
    const AudioClip* activateGliderClip = nullptr;

    void Describe(Fields& fields) override;
};

/// Which category each equipment slot holds; its length is the number of slots.
struct CharacterInventorySlotsConfig final : DataAsset {
    std::vector<EEntityCategory> slotsForCategoryItems;

    void Describe(Fields& fields) override { fields.Required("slotsForCategoryItems", slotsForCategoryItems); }
};

/// The configurations of a character's components, shared by every character that names it.
struct CharacterSettingsConfig final : DataAsset {
    const CharacterAimingConfig* aiming = nullptr;
    const CharacterMovementConfig* movement = nullptr;
    const CharacterCameraConfig* camera = nullptr;
    /// For the HUD's kit buttons; a match binds the inventory with its mode's.
    const CharacterInventoryConfig* inventory = nullptr;
    const CharacterSkydivingConfig* skydiving = nullptr;
    const CharacterSoundsConfig* characterSounds = nullptr;
    const CharacterAnimatorConfig* animator = nullptr;
    /// Which grounds make footsteps, and where the feet look for them.
    const CharacterFootStepsConfig* footStepsConfig = nullptr;
    /// How hard each body part is hit; every body part of the character reads it.
    const CharacterBodyPartsDamageMultiplierConfig* characterBodyPartsDamageMultiplier = nullptr;
    /// The camera shakes of a hit and of a fall.
    const CharacterDamageEffectConfig* characterDamageEffect = nullptr;

    void Describe(Fields& fields) override;
};

using ICharacterSettingsConfig = const CharacterSettingsConfig;
using ICharacterSoundsConfig = const CharacterSoundsConfig;
using ICharacterInventorySlotsConfig = const CharacterInventorySlotsConfig;

} // namespace game
