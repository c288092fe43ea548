#pragma once

#include "game/core/prelude.h"

namespace game {

struct RaycastWeaponConfig;
struct WeaponConfig;

struct WeaponAmmunition {
    const RaycastWeaponConfig* weapon = nullptr;
    int ammoAmount = 0;

    void Describe(Fields& fields);
};

/// How much ammunition comes with each weapon.
struct WeaponsAmmunitionConfig final : DataAsset {
    std::vector<WeaponAmmunition> ammunitions;

    /// A skin counts as its weapon; 0 for one that is not listed.
    int GetAmmoCountForWeapon(const WeaponConfig* weapon) const;

    void Describe(Fields& fields) override { fields.Optional("ammunitions", ammunitions); }
};

using IWeaponsAmmunitionConfig = const WeaponsAmmunitionConfig;

} // namespace game
