/*
 * Looks up how much ammunition goes with a weapon, in a list of pairs set in the config.
 */
#include "game/match/api/weapons_ammunition_config.h"

#include "game/data/api/weapon_config.h"

namespace game {

void WeaponAmmunition::Describe(Fields& fields) {
    fields.Required("weapon", weapon);
    fields.Required("ammoAmount", ammoAmount);
}

int WeaponsAmmunitionConfig::GetAmmoCountForWeapon(const WeaponConfig* weapon) const {
    // The search compares the id of the weapon's origin, and the first match wins. A null weapon
    // or one that is not listed gives 0.
    for (const WeaponAmmunition& entry : ammunitions)
        if (weapon && entry.weapon->entityId == weapon->Origin().entityId)
            return entry.ammoAmount;
    return 0;
}

} // namespace game
