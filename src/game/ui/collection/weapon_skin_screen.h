#pragma once

#include "game/data/api/weapon_config.h"
#include "game/ui/collection/outfit_screen.h"

namespace game {

/// What the melee and firearm screens share: their cards are weapon skins, and the profile keeps one current skin a
/// weapon. Equipping makes a skin its weapon's current one, which the next match gives.
class WeaponSkinScreen : public OutfitScreen {
public:
    /// The profile's entry of the weapon that `skinOrWeapon` is or belongs to, or null.
    static const WeaponData* EntryOf(const WeaponsData& weapons, const WeaponConfig& skinOrWeapon);

protected:
    std::string EquippedId(const ItemConfig* listedItem) const override;
    bool IsOwned(const ItemConfig& item) const override;
    void Equip(const ItemConfig& item) override;
    /// After `weapon`'s current skin has changed.
    virtual void OnSkinEquipped(const WeaponConfig&) {}
    /// The error logged when the profile holds no entry for the chosen skin's weapon.
    virtual std::string_view MissingEntryError() const = 0;

private:
    void LogMissingEntry() const;
};

} // namespace game
