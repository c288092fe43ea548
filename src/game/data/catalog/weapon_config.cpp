#include "game/data/api/weapon_config.h"

#include "platform/audio/audio_clip.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

constexpr float k_leastDamage = 1;
/// Two characters face the same way when the dot product of their directions is above this.
constexpr float k_fromBehindThreshold = 0.1f;

} // namespace

float WeaponConfig::WithRandomError(float hitDamage) const {
    if (!damageRandomErrorEnable)
        return hitDamage;
    const float varied = hitDamage + Rng().Range(-damageRandomErrorRange, damageRandomErrorRange);
    return varied < k_leastDamage ? hitDamage : varied;
}

void WeaponConfig::Describe(Fields& fields) {
    SkinnedItemConfig::Describe(fields);
    fields.Required("weaponCategory", weaponCategory);
    fields.Required("slotCategory", slotCategory);
    fields.Optional("equipPrefabName", equipPrefabName);

    fields.Optional("equipAnimCharacterName", equipAnimCharacterName);
    fields.Optional("fireAnimWeaponName", fireAnimWeaponName);
    fields.Optional("fireAnimCharacterName", fireAnimCharacterName);
    fields.Optional("fireAnimCharacterNameIsSequence", fireAnimCharacterNameIsSequence);
    fields.Optional("weaponLocomotionAnimId", weaponLocomotionAnimId);
    fields.Optional("useWeaponLocomotionAdditiveAnimId", useWeaponLocomotionAdditiveAnimId);
    fields.Optional("weaponLocomotionAdditiveAnimId", weaponLocomotionAdditiveAnimId);
    fields.Optional("aimOffsetId", aimOffsetId);
    fields.Optional("useIkGunBoneOffset", useIkGunBoneOffset);

    fields.Optional("autoFire", autoFire);
    fields.Optional("autoFireTargetAcquisitionDuration", autoFireTargetAcquisitionDuration);
    fields.Optional("autoFireDist", autoFireDist);
    fields.Optional("aimFovOffset", aimFovOffset);
    fields.Optional("resetAimStateForReloadAction", resetAimStateForReloadAction);
    fields.Optional("onlyRelaxedAimPose", onlyRelaxedAimPose);
    fields.Optional("crosshairType", crosshairType);
    fields.Optional("onFireIncreaseCrosshairSize", onFireIncreaseCrosshairSize);
    fields.Optional("aimAsSniperScope", aimAsSniperScope);
    fields.Optional("sniperScopeSprite", sniperScopeSprite);

    fields.Optional("damageLayers", damageLayers);
    fields.Optional("ammoInOneShot", ammoInOneShot);
    fields.Optional("damage", damage);
    fields.Optional("damageRandomErrorEnable", damageRandomErrorEnable);
    fields.Optional("damageRandomErrorRange", damageRandomErrorRange);
    fields.Optional("fireRate", fireRate);
    fields.Check(fireRate > 0, "a weapon needs a fire rate");
    fields.Optional("fireMode", fireMode);
    fields.Optional("burstModeBullets", burstModeBullets);
    fields.Optional("burstModeDelay", burstModeDelay);
    fields.Optional("dispersionConfig", dispersionConfig);
    fields.Optional("forceImpulseBullet", forceImpulseBullet);

    fields.Optional("fireSounds", fireSounds);
    fields.Optional("transitionToAimSounds", transitionToAimSounds);
    fields.Optional("transitionFromAimSounds", transitionFromAimSounds);
    fields.Optional("selectSounds", selectSounds);
    fields.Optional("outOfAmmoSounds", outOfAmmoSounds);

    fields.Optional("spriteKillIcon", spriteKillIcon);
    fields.Optional("specDamage", specDamage);
    fields.Optional("specFireRate", specFireRate);
    fields.Optional("specRange", specRange);
    fields.Optional("specAccurancy", specAccurancy);
    fields.Optional("specClipSize", specClipSize);
}

float RaycastWeaponConfig::DamageShareAt(float distance) const {
    if (!damageDropFromDistanceEnabled || distance <= minDamageDropFromDistance)
        return 1;
    const float progress =
        (distance - minDamageDropFromDistance) / (maxDamageDropFromDistance - minDamageDropFromDistance);
    return 1 - maxDamageDropMultiplier * std::min(progress, 1.0f);
}

void RaycastWeaponConfig::Describe(Fields& fields) {
    WeaponConfig::Describe(fields);
    fields.Required("reloadConfig", reloadConfig);
    fields.Optional("recoilConfig", recoilConfig);
    fields.Optional("checkBarrelObstacle", checkBarrelObstacle);
    fields.Optional("barrelObstacleMask", barrelObstacleMask);
    fields.Optional("distToCheckBarrelObstacle", distToCheckBarrelObstacle);
    fields.Optional("damageDropFromDistanceEnabled", damageDropFromDistanceEnabled);
    fields.Optional("minDamageDropFromDistance", minDamageDropFromDistance);
    fields.Optional("maxDamageDropFromDistance", maxDamageDropFromDistance);
    fields.Optional("maxDamageDropMultiplier", maxDamageDropMultiplier);
    fields.Check(minDamageDropFromDistance < maxDamageDropFromDistance, "the damage drops over some distance");
}

float MeleeWeaponConfig::DamageMultiplierFor(Vector3 attackerForward, Vector3 victimForward) const {
    return Dot(attackerForward, victimForward) > k_fromBehindThreshold ? damageEnemiesRearMult : damageEnemiesMult;
}

void MeleeWeaponConfig::Describe(Fields& fields) {
    WeaponConfig::Describe(fields);
    fields.Optional("damageDistance", damageDistance);
    fields.Optional("sphereDetectorHitRadius", sphereDetectorHitRadius);
    fields.Optional("forceOfImpuls", forceOfImpuls);
    fields.Optional("damageEnemiesMult", damageEnemiesMult);
    fields.Optional("damageEnemiesRearMult", damageEnemiesRearMult);
}

} // namespace game
