/*
 * Reads from the profile which skin a weapon has equipped and whether a skin is owned, and writes
 * a new choice back to it. The entry is searched for by the origin's id, so a skin and the weapon
 * it belongs to lead to the same one. When a weapon has no entry, the subclass's error text is
 * logged and nothing is equipped.
 */
#include "game/ui/collection/weapon_skin_screen.h"

#include "game/core/extensions/extension_array.h"
#include "game/profile/api/user_profile.h"

namespace game {

namespace {

/// The entry of the weapon, const or not as the list is.
template <typename Weapons>
auto* FindEntry(Weapons& weapons, const WeaponConfig& skinOrWeapon) {
    const auto found = std::ranges::find(weapons.weapons, skinOrWeapon.Origin().entityId, &WeaponData::weaponId);
    return found == weapons.weapons.end() ? nullptr : &*found;
}

} // namespace

void WeaponSkinScreen::LogMissingEntry() const {
    LogError("{}", MissingEntryError());
}

const WeaponData* WeaponSkinScreen::EntryOf(const WeaponsData& weapons, const WeaponConfig& skinOrWeapon) {
    return FindEntry(weapons, skinOrWeapon);
}

std::string WeaponSkinScreen::EquippedId(const ItemConfig* listedItem) const {
    const WeaponConfig* skin = listedItem ? listedItem->As<WeaponConfig>() : nullptr;
    if (!skin)
        return {};
    if (const WeaponData* entry = EntryOf(Profile().WeaponsData.Value(), *skin))
        return entry->currentSkinId;
    LogMissingEntry();
    return {};
}

bool WeaponSkinScreen::IsOwned(const ItemConfig& item) const {
    return ExtensionArray::Contains(Profile().AvailableWeaponsSkins.Value().skinsIds, item.entityId);
}

void WeaponSkinScreen::Equip(const ItemConfig& item) {
    const WeaponConfig* skin = item.As<WeaponConfig>();
    if (!skin)
        return;
    // The edit is made on a copy and reaches the profile with the single `Set` below. `entry`
    // points into this copy, so it must not be used once `weapons` has been moved.
    WeaponsData weapons = Profile().WeaponsData.Value();
    WeaponData* entry = FindEntry(weapons, *skin);
    if (!entry) {
        LogMissingEntry();
        return;
    }
    // The skin already in use writes nothing.
    if (entry->currentSkinId == item.entityId)
        return;
    entry->currentSkinId = item.entityId;
    Profile().WeaponsData.Set(std::move(weapons));
    OnSkinEquipped(skin->Origin());
}

} // namespace game
