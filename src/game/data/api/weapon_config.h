#pragma once

#include "game/data/api/item_configs.h"
#include "game/data/api/weapon_parts.h"
#include "platform/scene/layers.h"

namespace game {

struct WeaponConfig : SkinnedItemConfig<WeaponConfig> {
    /// The collection screens show each rating as a bar out of this.
    static constexpr int k_maxSpec = 8;

    EWeaponCategory weaponCategory = EWeaponCategory::NoWeapon;
    SlotCategory slotCategory = SlotCategory::ArmorKit;
    std::string equipPrefabName;

    std::string equipAnimCharacterName;
    std::string fireAnimWeaponName;
    std::string fireAnimCharacterName;
    bool fireAnimCharacterNameIsSequence = false;
    int weaponLocomotionAnimId = 0;
    bool useWeaponLocomotionAdditiveAnimId = false;
    int weaponLocomotionAdditiveAnimId = 0;
    int aimOffsetId = 0;
    bool useIkGunBoneOffset = false;

    /// Fires by itself once an enemy within `autoFireDist` has stayed under the crosshair for that many seconds.
    bool autoFire = false;
    float autoFireTargetAcquisitionDuration = 0;
    float autoFireDist = 50;

    float aimFovOffset = -20;
    bool resetAimStateForReloadAction = true;
    bool onlyRelaxedAimPose = false;
    WeaponCrosshairType crosshairType = WeaponCrosshairType::Crosshair;
    float onFireIncreaseCrosshairSize = 10;
    bool aimAsSniperScope = false;
    const Sprite* sniperScopeSprite = nullptr;

    LayerMask damageLayers;
    int ammoInOneShot = 1;
    float damage = 0;
    bool damageRandomErrorEnable = true;
    float damageRandomErrorRange = 3;
    /// Rounds a minute.
    int fireRate = 0;
    WeaponFireMode fireMode = WeaponFireMode::Auto;
    int burstModeBullets = 3;
    float burstModeDelay = 0.3f;
    const DispersionConfig* dispersionConfig = nullptr;
    float forceImpulseBullet = 1;

    std::vector<const AudioClip*> fireSounds;
    std::vector<const AudioClip*> transitionToAimSounds;
    std::vector<const AudioClip*> transitionFromAimSounds;
    std::vector<const AudioClip*> selectSounds;
    std::vector<const AudioClip*> outOfAmmoSounds;

    const Sprite* spriteKillIcon = nullptr;
    int specDamage = 0;
    int specFireRate = 0;
    int specRange = 0;
    int specAccurancy = 0;
    int specClipSize = 0;

    WeaponConfig() { entityCategory = EEntityCategory::Weapon; }

    float SecondsBetweenShots() const { return 60.0f / static_cast<float>(fireRate); }
    /// Varies a hit's damage at random, unless that would take it below 1.
    float WithRandomError(float hitDamage) const;

    void Describe(Fields& fields) override;
};

/// A firearm.
struct RaycastWeaponConfig final : WeaponConfig {
    const WeaponReloadConfig* reloadConfig = nullptr;
    const WeaponRecoilConfig* recoilConfig = nullptr;
    bool checkBarrelObstacle = false;
    LayerMask barrelObstacleMask;
    float distToCheckBarrelObstacle = 4;
    bool damageDropFromDistanceEnabled = false;
    float minDamageDropFromDistance = 15;
    float maxDamageDropFromDistance = 40;
    /// The largest share of the damage that is lost.
    float maxDamageDropMultiplier = 0.8f;

    /// The share of its damage that a hit keeps.
    float DamageShareAt(float distance) const;

    void Describe(Fields& fields) override;
};

struct MeleeWeaponConfig final : WeaponConfig {
    float damageDistance = 0;
    float sphereDetectorHitRadius = 0.1f;
    float forceOfImpuls = 300;
    float damageEnemiesMult = 0.75f;
    float damageEnemiesRearMult = 1.5f;

    /// The factor against a character, which is larger from behind.
    float DamageMultiplierFor(Vector3 attackerForward, Vector3 victimForward) const;

    void Describe(Fields& fields) override;
};

using IWeaponConfig = const WeaponConfig;
using IRaycastWeaponConfig = const RaycastWeaponConfig;
using IMeleeWeaponConfig = const MeleeWeaponConfig;

} // namespace game
