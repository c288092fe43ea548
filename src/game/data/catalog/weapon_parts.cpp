/*
 * Turns bullet and pellet indices into aim offsets and declares the config fields for dispersion,
 * recoil and reload, with their limits. The offsets depend only on the arguments and the
 * configured lists, so equal inputs give equal offsets. Among the reload types, a derived Describe
 * runs its base's first and then adds its own fields.
 */
#include "game/data/api/weapon_parts.h"

#include <numbers>

#include "game/data/api/item_configs.h"
#include "platform/audio/audio_clip.h"

namespace game {

Vector2 DispersionConfig::BulletOffset(int bulletIndex, uint8_t dispersionIndex) const {
    if (simpleDispersions.empty())
        return {0, 0};
    // The dispersion index is capped, while the sum wraps round the list: with 10 vectors, bullet
    // 8 and an index of 5 that is under the cap give 13, so vector 3 is used.
    const std::size_t index = bulletIndex + std::min<int>(dispersionIndex, k_maxDispersionVectors - 1);
    return simpleDispersions[index % simpleDispersions.size()];
}

Vector2 DispersionConfig::PelletOffset(int pelletIndex, uint8_t dispersionIndex, uint8_t seed) const {
    if (groupsDispersions.empty())
        return {0, 0};
    const std::vector<Vector2>& group = groupsDispersions[dispersionIndex % groupsDispersions.size()];
    if (group.empty())
        return {0, 0};
    const Vector2 offset = group[pelletIndex % group.size()];
    // The seed rotates the whole pellet group and keeps its shape: 51 is a fifth of 255, which
    // gives 72 degrees. Seeds 0 and 255 point the same way, since 255 is a full turn.
    const float angle = seed / 255.0f * 2 * std::numbers::pi_v<float>;
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    return {offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine};
}

void DispersionConfig::Describe(Fields& fields) {
    fields.Optional("nonTargetedDispersion", nonTargetedDispersion, k_notNegative);
    fields.Optional("targetedDispersion", targetedDispersion, k_notNegative);
    fields.Optional("crosshairStretchFactor", crosshairStretchFactor, k_notNegative);
    fields.Optional("simpleDispersions", simpleDispersions);
    fields.Optional("groupsDispersions", groupsDispersions);
}

void WeaponRecoilConfig::Describe(Fields& fields) {
    fields.Optional("recoilX", recoilX);
    fields.Optional("recoilY", recoilY);
    fields.Optional("recoilZ", recoilZ);
    fields.Optional("offsetSpeed", offsetSpeed, k_positive);
}

void WeaponReloadConfig::Describe(Fields& fields) {
    fields.Required("ammo", ammo);
    // The upper limit of 255 fits the single byte in which ItemsStorage sends a firearm's clip
    // size.
    fields.Required("clipSize", clipSize, Between(1, 255));
}

void RaycastWeaponReloadConfig::Describe(Fields& fields) {
    WeaponReloadConfig::Describe(fields);
    fields.Optional("shutterSounds", shutterSounds);
}

void RaycastWeaponClipReloadConfig::Describe(Fields& fields) {
    RaycastWeaponReloadConfig::Describe(fields);
    fields.Optional("clipDetachSounds", clipDetachSounds);
    fields.Optional("clipAttachSounds", clipAttachSounds);
    fields.Optional("reloadAnimCharacterName", reloadAnimCharacterName);
    fields.Optional("reloadAnimWeaponName", reloadAnimWeaponName);
}

void RaycastWeaponInsertReloadConfig::Describe(Fields& fields) {
    RaycastWeaponReloadConfig::Describe(fields);
    fields.Optional("insertShellSounds", insertShellSounds);
    fields.Optional("reloadingSequenceCharacterName", reloadingSequenceCharacterName);
    fields.Optional("reloadingAnimWeaponName", reloadingAnimWeaponName);
}

} // namespace game
