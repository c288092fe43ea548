#pragma once

#include "game/data/api/item_config.h"

namespace game {

struct AmmoConfig;

/// The patterns in which a weapon spreads its shots.
struct DispersionConfig final : DataAsset {
    static constexpr int k_maxDispersionVectors = 32;

    float nonTargetedDispersion = 0;
    float targetedDispersion = 0;
    float crosshairStretchFactor = 2;
    /// For single bullets.
    std::vector<Vector2> simpleDispersions;
    /// For buckshot: a group is one shot's pellets.
    std::vector<std::vector<Vector2>> groupsDispersions;

    float Spread(bool isAiming) const { return isAiming ? targetedDispersion : nonTargetedDispersion; }
    /// These two are the same on every client. Multiply by `Spread`; without a pattern they are zero.
    Vector2 BulletOffset(int bulletIndex, uint8_t dispersionIndex) const;
    Vector2 PelletOffset(int pelletIndex, uint8_t dispersionIndex, uint8_t seed) const;

    void Describe(Fields& fields) override;
};

/// The camera's kick, in degrees a shot.
struct WeaponRecoilConfig final : DataAsset {
    float recoilX = -0.35f;
    float recoilY = 0.35f;
    float recoilZ = 0.15f;
    float offsetSpeed = 1.5f;

    void Describe(Fields& fields) override;
};

struct WeaponReloadConfig : DataAsset {
    const AmmoConfig* ammo = nullptr;
    int clipSize = 0;

    void Describe(Fields& fields) override;
};

struct RaycastWeaponReloadConfig : WeaponReloadConfig {
    std::vector<const AudioClip*> shutterSounds;

    void Describe(Fields& fields) override;
};

/// A whole clip is exchanged.
struct RaycastWeaponClipReloadConfig final : RaycastWeaponReloadConfig {
    std::vector<const AudioClip*> clipDetachSounds;
    std::vector<const AudioClip*> clipAttachSounds;
    std::string reloadAnimCharacterName;
    std::string reloadAnimWeaponName;

    void Describe(Fields& fields) override;
};

/// Shells go in one at a time.
struct RaycastWeaponInsertReloadConfig final : RaycastWeaponReloadConfig {
    std::vector<const AudioClip*> insertShellSounds;
    std::string reloadingSequenceCharacterName;
    std::string reloadingAnimWeaponName;

    void Describe(Fields& fields) override;
};

using IDispersionConfig = const DispersionConfig;
using IWeaponRecoilConfig = const WeaponRecoilConfig;
using IWeaponReloadConfig = const WeaponReloadConfig;
using IRaycastWeaponReloadConfig = const RaycastWeaponReloadConfig;
using IRaycastWeaponClipReloadConfig = const RaycastWeaponClipReloadConfig;
using IRaycastWeaponInsertReloadConfig = const RaycastWeaponInsertReloadConfig;

} // namespace game
