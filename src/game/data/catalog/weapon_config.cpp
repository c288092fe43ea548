/*
 * Reads weapon configs and computes how much damage a hit does. Firearms and melee weapons first
 * read the fields common to all weapons, then their own. Three calculations change a hit: a random
 * variation for any weapon, a loss over distance for firearms, and a factor for the direction of a
 * melee blow. They hold no state, so the caller decides which to apply and in what order.
 */
#include "game/data/api/weapon_config.h"

#include "platform/audio/audio_clip.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

// The lower limit for a varied hit, not for damage in general.
constexpr float k_leastDamage = 1;
/// Two characters face the same way when the dot product of their directions is above this.
constexpr float k_fromBehindThreshold = 0.1f;

} // namespace

// Draws a new random number on each call, so call it once for each hit and pass the result on.
float WeaponConfig::WithRandomError(float hitDamage) const {
    if (!damageRandomErrorEnable)
        return hitDamage;
    const float varied = hitDamage + Rng().Range(-damageRandomErrorRange, damageRandomErrorRange);
    // Falls back to the unvaried damage and does not clamp to 1. With a range of 3, a hit of 20
    // ends between 17 and 23; a hit of 2 that draws -1.5 would be 0.5, so it stays 2.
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
    fields.Optional("autoFireTargetAcquisitionDuration", autoFireTargetAcquisitionDuration, k_notNegative);
    fields.Optional("autoFireDist", autoFireDist, k_positive);
    fields.Optional("aimFovOffset", aimFovOffset);
    fields.Optional("resetAimStateForReloadAction", resetAimStateForReloadAction);
    fields.Optional("onlyRelaxedAimPose", onlyRelaxedAimPose);
    fields.Optional("crosshairType", crosshairType);
    fields.Optional("onFireIncreaseCrosshairSize", onFireIncreaseCrosshairSize, k_notNegative);
    fields.Optional("aimAsSniperScope", aimAsSniperScope);
    fields.Optional("sniperScopeSprite", sniperScopeSprite);

    fields.Optional("damageLayers", damageLayers);
    fields.Optional("ammoInOneShot", ammoInOneShot, AtLeast(1));
    fields.Optional("damage", damage, k_positive);
    fields.Optional("damageRandomErrorEnable", damageRandomErrorEnable);
    fields.Optional("damageRandomErrorRange", damageRandomErrorRange, k_notNegative);
    // Must be above zero because `SecondsBetweenShots` divides by it: 600 rounds a minute give 0.1
    // seconds.
    fields.Optional("fireRate", fireRate, k_positive);
    fields.Optional("fireMode", fireMode);
    fields.Optional("burstModeBullets", burstModeBullets, AtLeast(1));
    fields.Optional("burstModeDelay", burstModeDelay, k_notNegative);
    fields.Optional("dispersionConfig", dispersionConfig);
    fields.Optional("forceImpulseBullet", forceImpulseBullet, k_notNegative);

    fields.Optional("fireSounds", fireSounds);
    fields.Optional("transitionToAimSounds", transitionToAimSounds);
    fields.Optional("transitionFromAimSounds", transitionFromAimSounds);
    fields.Optional("selectSounds", selectSounds);
    fields.Optional("outOfAmmoSounds", outOfAmmoSounds);

    fields.Optional("spriteKillIcon", spriteKillIcon);
    // The ratings are only for display, and the limit keeps each bar within its full length. They
    // are not derived from the real damage or rate, so a change of balance has to be made in both
    // places.
    fields.Optional("specDamage", specDamage, Between(0, k_maxSpec));
    fields.Optional("specFireRate", specFireRate, Between(0, k_maxSpec));
    fields.Optional("specRange", specRange, Between(0, k_maxSpec));
    fields.Optional("specAccurancy", specAccurancy, Between(0, k_maxSpec));
    fields.Optional("specClipSize", specClipSize, Between(0, k_maxSpec));
}

// Full damage up to the near distance, then a straight-line loss to the far one, and a constant
// share beyond it.
float RaycastWeaponConfig::DamageShareAt(float distance) const {
    if (!damageDropFromDistanceEnabled || distance <= minDamageDropFromDistance)
        return 1;
    const float progress =
        (distance - minDamageDropFromDistance) / (maxDamageDropFromDistance - minDamageDropFromDistance);
    // Capping the progress at 1 stops the loss at the far distance; without it the share would go
    // on falling and turn negative. With the defaults of 15, 40 and 0.8, a hit at 27.5 has a
    // progress of 0.5 and keeps 0.6, and any hit from 40 on keeps 0.2.
    return 1 - maxDamageDropMultiplier * std::min(progress, 1.0f);
}

void RaycastWeaponConfig::Describe(Fields& fields) {
    WeaponConfig::Describe(fields);
    // A firearm cannot do without this, as it names the ammunition and the clip size; recoil may
    // be left out.
    fields.Required("reloadConfig", reloadConfig);
    fields.Optional("recoilConfig", recoilConfig);
    fields.Optional("checkBarrelObstacle", checkBarrelObstacle);
    fields.Optional("barrelObstacleMask", barrelObstacleMask);
    fields.Optional("distToCheckBarrelObstacle", distToCheckBarrelObstacle, k_positive);
    fields.Optional("damageDropFromDistanceEnabled", damageDropFromDistanceEnabled);
    fields.Optional("minDamageDropFromDistance", minDamageDropFromDistance, k_notNegative);
    fields.Optional("maxDamageDropFromDistance", maxDamageDropFromDistance, k_positive);
    fields.Optional("maxDamageDropMultiplier", maxDamageDropMultiplier, k_fraction);
    // Keeps the divisor in `DamageShareAt` above zero. It applies even when the drop is switched
    // off, so the flag can be turned on without touching the distances.
    fields.Check(minDamageDropFromDistance < maxDamageDropFromDistance, "the damage drops over some distance");
}

// Compares only the two facing directions, not the positions. For unit vectors the threshold of
// 0.1 means an angle below about 84 degrees, so a victim facing sideways, with a product of 0,
// takes the ordinary factor. With the default factors a damage of 40 becomes 60 from behind and 30
// otherwise.
float MeleeWeaponConfig::DamageMultiplierFor(Vector3 attackerForward, Vector3 victimForward) const {
    return Dot(attackerForward, victimForward) > k_fromBehindThreshold ? damageEnemiesRearMult : damageEnemiesMult;
}

void MeleeWeaponConfig::Describe(Fields& fields) {
    WeaponConfig::Describe(fields);
    // The reach of a blow must be positive, as must the hit radius below it.
    fields.Optional("damageDistance", damageDistance, k_positive);
    fields.Optional("sphereDetectorHitRadius", sphereDetectorHitRadius, k_positive);
    fields.Optional("forceOfImpuls", forceOfImpuls, k_notNegative);
    fields.Optional("damageEnemiesMult", damageEnemiesMult, k_positive);
    fields.Optional("damageEnemiesRearMult", damageEnemiesRearMult, k_positive);
}

} // namespace game
