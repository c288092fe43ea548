/*
 * Gives each kind of item its own type on top of the shared `ItemConfig` fields. The constructors
 * stamp the category, and each `Describe` override is where a kind declares the fields it adds.
 * Code that holds a plain `ItemConfig` gets back to the kind through `As`, so the type matters
 * even where a struct adds no field.
 */
#pragma once

// Every kind of item but weapons.

#include "game/data/api/item_config.h"

namespace game {

struct WeaponsAmmunitionConfig;

// Passes itself to the base so that `parentSkin` and `Skins()` are typed as gadgets and need no
// cast.
struct SkydiveGadgetConfig final : SkinnedItemConfig<SkydiveGadgetConfig> {
    std::string gameplayPrefabName;
    int skydiveGadgetLocomotionAnimId = 0;
    std::string animationActivationGadgetItemName = "glider_start";

    SkydiveGadgetConfig() { entityCategory = EEntityCategory::SkydiveGadget; }

    void Describe(Fields& fields) override;
};

struct KitConfig : ItemConfig {
    /// The health or armour that it restores.
    float kitPoints = 40;
    /// In seconds; the use itself lasts as long as its animation.
    float durationOfUse = 2;
    std::string useKitAnimName = "drink_kit";
    std::string equipPrefabName;
    // A kit starts in the armour slot, so any other kit has to change this in its constructor, as
    // `MedKitConfig` does.
    SlotCategory slotCategory = SlotCategory::ArmorKit;

    void Describe(Fields& fields) override;
};

struct MedKitConfig final : KitConfig {
    MedKitConfig() {
        entityCategory = EEntityCategory::MedKit;
        slotCategory = SlotCategory::MedKit;
    }
};

struct ArmorKitConfig final : KitConfig {
    // Sets only the category, as the slot inherited from `KitConfig` is already `ArmorKit`.
    ArmorKitConfig() { entityCategory = EEntityCategory::ArmorKit; }
};

struct AmmoConfig : ItemConfig {
    // A compile-time constant shared by all ammunition, so an asset cannot change it.
    static constexpr int k_buckshotPellets = 8;

    float damageMultiplier = 1;
    float forceOfImpuls = 0.5f;

    AmmoConfig() { entityCategory = EEntityCategory::Ammo; }

    void Describe(Fields& fields) override;
};

// Adds nothing but its type. Both bullet kinds have the category `Ammo`, so only a cast such as
// `As<SingleBulletAmmoConfig>()` tells them apart.
struct SingleBulletAmmoConfig final : AmmoConfig {};

/// Buckshot.
struct BallsBulletAmmoConfig final : AmmoConfig {};

/// Refills every firearm that the character carries.
struct UniversalBoxAmmoConfig final : ItemConfig {
    const WeaponsAmmunitionConfig* ammunitionConfig = nullptr;

    // The box is not an `AmmoConfig`: `As<AmmoConfig>()` gives null for it, and it has neither a
    // damage multiplier nor an impulse.
    UniversalBoxAmmoConfig() { entityCategory = EEntityCategory::UniversalAmmoBox; }

    void Describe(Fields& fields) override;
};

/// A dance.
struct EmotionConfig final : ItemConfig {
    static constexpr std::string_view k_idPrefix = "e_";

    std::string animationClipName;
    // This clip and the two gendered ones start as null, so a dance may have no sound at all.
    const AudioClip* animationSound = nullptr;
    const AudioClip* animationSoundMaleVersion = nullptr;
    const AudioClip* animationSoundFemaleVersion = nullptr;

    EmotionConfig() { entityCategory = EEntityCategory::Emotion; }

    /// The gender's own version, else the neutral one, else null.
    const AudioClip* GetAnimationSound(CharacterGender gender) const;

    void Describe(Fields& fields) override;
};

struct StickerConfig final : ItemConfig {
    static constexpr std::string_view k_idPrefix = "sticker_";

    const Texture* stickerTexture = nullptr;

    StickerConfig() { entityCategory = EEntityCategory::Sticker; }

    void Describe(Fields& fields) override;
};

/// The dances that every profile starts with.
struct DefaultEmotionConfig final : DataAsset {
    std::vector<const EmotionConfig*> defaultEmotions;

    void Describe(Fields& fields) override;
};

// The stickers' counterpart of `DefaultEmotionConfig`. Both are plain assets, not items, so they
// have no entity id, rarity or price of their own.
struct DefaultStickerConfig final : DataAsset {
    std::vector<const StickerConfig*> defaultStickers;

    void Describe(Fields& fields) override;
};

using ISkydiveGadgetConfig = const SkydiveGadgetConfig;
using IKitConfig = const KitConfig;
using IMedKitConfig = const MedKitConfig;
using IArmorKitConfig = const ArmorKitConfig;
using IAmmoConfig = const AmmoConfig;
using ISingleBullet = const SingleBulletAmmoConfig;
using IBallsBullet = const BallsBulletAmmoConfig;
using IUniversalAmmo = const UniversalBoxAmmoConfig;
using IEmotionConfig = const EmotionConfig;
using IStickerConfig = const StickerConfig;
using IDefaultEmotionConfig = const DefaultEmotionConfig;
using IDefaultStickerConfig = const DefaultStickerConfig;

} // namespace game
