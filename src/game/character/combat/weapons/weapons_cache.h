#pragma once

#include "game/character/combat/items/model_cache.h"
#include "game/character/combat/weapons/weapon_item.h"

namespace game {

class WeaponsCache final : public ModelCache<WeaponItem> {
public:
    /// Loads the skins that the character's record names, so that picking one up causes no hitch.
    void Prepare(ICharacterHandler& character);
    WeaponItem* TryGetWeapon(const WeaponConfig& config);

    void Describe(Fields& fields) override { fields.Optional("weaponsCache", m_models); }

private:
    void PrecacheItem(const ItemConfig& item);
};

} // namespace game
