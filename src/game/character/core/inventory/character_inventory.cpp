/*
 * Keeps a character's weapon slots in step with its item storage and turns held items into pickups
 * in the world. The constructor subscribes to the storage's push, pop and replace events, so the
 * code that drops an item only pops it from storage and the slot follows through the event. Both
 * ways of dropping, on death and by hand, meet in Spawn and then NetworkSpawnPickupItem, where the
 * master client creates the pickup and other clients ask the master to. A DropPlace travels along
 * by reference and counts the pickups of one death, which spreads them sideways. Bind has to run
 * before items can be dropped.
 */
#include "game/character/core/inventory/character_inventory.h"

#include "game/character/combat/api/kits_manager.h"
#include "game/character/core/api/character_configs.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/item_bytes.h"
#include "game/core/network/encoders.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/item_pickup.h"

namespace game {
namespace {

/// What one pickup can carry: its counts travel as bytes.
constexpr int k_maxPickupCount = 255;
/// Between the pickups of one death, sideways.
constexpr float k_dropSpread = 0.05f;

// Alternates sides while moving outwards, so pickups do not land on one spot: index 0 gives 0, 1
// gives -0.05, 2 gives 0.10 and 3 gives -0.15.
float SidewaysOffset(int index) {
    const float offset = static_cast<float>(index) * k_dropSpread;
    return index % 2 == 1 ? -offset : offset;
}

// Gives 0 for a weapon that is not a firearm and for a firearm without a reload config.
int FullClipOf(const WeaponConfig& weapon) {
    const auto* firearm = weapon.As<RaycastWeaponConfig>();
    return firearm && firearm->reloadConfig ? firearm->reloadConfig->clipSize : 0;
}

bool IsWeapon(const ItemDataInStorage& item) {
    return item.itemConfig->entityCategory == EEntityCategory::Weapon;
}

} // namespace

void DroppedPickup::Spawn() const {
    using namespace HashtableKeys;
    // The position is decoded from the packed origin, so the pickup appears exactly where a reader
    // of the ForceOrigin entry will place it, rounding included.
    InstantiateItemPickup(ExtensionVector3::DecodePosition(origin),
                          {{k_ItemPickup_ForceDir, direction},
                           {k_ItemPickup_ForceOrigin, origin},
                           {k_ItemPickup_OriginRot, rotation},
                           {k_ItemPickup_ItemConfigIdByte, itemConfigIdByte},
                           {k_ItemPickup_OverrideItemAmount, itemCount},
                           {k_ItemPickup_AdditiveItemCount, additionalItemCount},
                           {k_ItemPickup_DropMode, dropMode}});
}

// Subscribes before Bind, so events can arrive while m_config is still null; the push and replace
// handlers test for that.
CharacterInventory::CharacterInventory() {
    m_storage.OnPushItemEvent.Add(this, &CharacterInventory::OnPushItem);
    m_storage.OnPopItemEvent.Add(this, &CharacterInventory::OnPopItem);
    m_storage.OnReplaceItemEvent.Add(this, &CharacterInventory::OnReplaceItem);
}

// Sets both pointers first, so an event raised while the storage or slots are being bound finds
// them ready. Only the address of the config is kept, so it must outlive the inventory, and its
// storage and slots configs must not be null.
CharacterInventory& CharacterInventory::Bind(ICharacterHandler& character, const CharacterInventoryConfig& config) {
    m_character = &character;
    m_config = &config;
    m_storage.Bind(character, *config.storageConfig);
    m_slots.Bind(character).Bind(*config.slotsConfig);
    return *this;
}

// Building and using a kit both keep the hands busy, so a weapon gained meanwhile goes to its slot
// without being drawn. Needs a bound character.
bool CharacterInventory::MayTakeInHand() const {
    return !m_character->BuildingMode.Value() && !m_character->KitsManager().CurrentKit();
}

void CharacterInventory::OnPushItem(ItemDataInStorage& item) {
    if (!m_config || !IsWeapon(item) || !m_config->autoPushPickupedWeaponToEmptySlot)
        return;
    const bool takeInHand = MayTakeInHand();
    // Read before the push, which can change the list. At sizes 0 and 1 the weapon is drawn
    // whatever the auto-switch setting says; from 2 on the setting decides.
    const bool isAmongFirstTwo = m_slots.SlotsItems().size() < 2;
    m_slots.TryPushItemToAnyEmptySlot(&item,
                                      takeInHand && (isAmongFirstTwo || m_config->autoSwitchToPickupedWeaponSlot));
}

void CharacterInventory::OnPopItem(ItemDataInStorage& item) {
    const auto& slots = m_slots.SlotsItems();
    // Compares addresses, not configs, so only the slot holding this very record is emptied. A
    // weapon that is in no slot is left alone.
    if (IsWeapon(item) && std::ranges::find(slots, &item, &Ref<ItemDataInStorage>::Get) != slots.end())
        m_slots.TryPopItemFromSlotOfItem(&item);
}

void CharacterInventory::OnReplaceItem(ItemDataInStorage& oldItem, ItemDataInStorage& newItem) {
    if (!m_config || !IsWeapon(oldItem) || !IsWeapon(newItem))
        return;
    const auto& slots = m_slots.SlotsItems();
    const auto held = std::ranges::find(slots, &oldItem, &Ref<ItemDataInStorage>::Get);
    // The position in the list serves as the slot index, so the new weapon takes over the old
    // one's place. If the old one was in no slot, neither is the new one.
    if (held != slots.end())
        m_slots.TryReplaceItemInSlot(static_cast<int>(held - slots.begin()), &newItem, MayTakeInHand());
}

DropMode CharacterInventory::ModeDropMode(game::DropMode otherwise) const {
    // The mode may be null, and then the caller's own drop mode stands.
    const IGameMode* mode = RunningMode();
    return mode && mode->useStartSelectionWeapon ? DropMode::DeathMatch : otherwise;
}

// The two exclusions differ: items of the excluded entity category stay in storage, while weapons
// of the excluded weapon category are still removed, only without a pickup.
void CharacterInventory::DropAllItems(bool spawnDropItems, bool isDropOnDeath, EEntityCategory excludeEntityCategory,
                                      EWeaponCategory excludeWeaponCategory, std::string_view onlyDropWeaponId,
                                      const RaycastWeaponConfig* heldFirearm) {
    if (!m_character)
        return;
    DropPlace place{m_character->AroundHeadPoint(), ModeDropMode(DropMode::Default), isDropOnDeath};
    const DeathDrop drop{spawnDropItems, excludeWeaponCategory, onlyDropWeaponId, heldFirearm};
    // Dropping pops records, so walk a copy of what is held.
    std::vector<std::pair<const ItemConfig*, int>> held;
    for (const auto& item : m_storage.Items())
        held.emplace_back(item->itemConfig, item->itemCounter.Count.Value());
    // Goes from the last held item to the first. The counts are those from before the drop; a kit
    // listed twice does no harm, as the first visit empties it and the second finds none.
    for (const auto& [item, count] : std::views::reverse(held))
        if (count >= 1 && item->entityCategory != excludeEntityCategory)
            DropOnDeath(*item, count, drop, place);
}

void CharacterInventory::DropOnDeath(const ItemConfig& item, int count, const DeathDrop& drop, DropPlace& place) {
    const IGameMode* mode = RunningMode();
    if (const auto* weapon = item.As<WeaponConfig>()) {
        const bool isChosen = drop.onlyDropWeaponId.empty() || drop.onlyDropWeaponId == item.entityId;
        if (drop.spawn && weapon->weaponCategory != drop.excludeWeaponCategory && isChosen)
            Spawn(item, count, FullClipOf(*weapon), place);
        // Runs whether or not a pickup was spawned, so the weapon leaves the storage in either
        // case, and the pop event clears its slot.
        m_storage.TryPopItem(&item, 1);
        return;
    }
    switch (item.entityCategory) {
    case EEntityCategory::Ammo: {
        const WeaponReloadConfig* reload = drop.heldFirearm ? drop.heldFirearm->reloadConfig : nullptr;
        // Only ammo that the held firearm loads can fall, matched by config address. Without a
        // held firearm none does, but the stack is still removed.
        const bool isHeldAmmo = reload && reload->ammo == &item;
        if (drop.spawn && mode && mode->dropAmmoOnDeath && isHeldAmmo)
            Spawn(item, count, 0, place);
        m_storage.TryPopItem(&item, count);
        return;
    }
    case EEntityCategory::ArmorKit: return DropKitUnits(item, drop.spawn && mode && mode->dropArmorKitOnDeath, place);
    case EEntityCategory::MedKit: return DropKitUnits(item, drop.spawn && mode && mode->dropMedKitOnDeath, place);
    // Other categories get no pickup and stay in storage.
    default: return;
    }
}

// Spawns one pickup per unit, so three kits become three pickups of count 1.
void CharacterInventory::DropKitUnits(const ItemConfig& kit, bool spawn, DropPlace& place) {
    while (m_storage.ExistItemInStorage(&kit)) {
        if (spawn)
            Spawn(kit, 1, 0, place);
        // Stops when a pop fails, since the kit would still be in storage and the loop would never
        // end.
        if (!m_storage.TryPopItem(&kit, 1))
            return;
    }
}

void CharacterInventory::ManualDropItem(ItemDataInStorage& item) {
    if (!m_character || item.itemCounter.Count.Value() < 1)
        return;
    DropPlace place{m_character->ManualDropItemsAnchor(), ModeDropMode(DropMode::Manual), false};
    // Taken before any pop, because popping can destroy the record behind item.
    const ItemConfig& config = *item.itemConfig;
    if (config.entityCategory == EEntityCategory::ArmorKit || config.entityCategory == EEntityCategory::MedKit)
        return DropKitUnits(config, true, place);
    // Past the kits only weapons can be dropped by hand; ammo is left where it is.
    if (!config.As<WeaponConfig>())
        return;
    // Passes on the rounds really left in the clip, where a death drop hands out a full one.
    Spawn(config, item.itemCounter.Count.Value(), item.itemCounter.AdditionalItemCounter.Value(), place);
    m_storage.TryPopItem(&config, 1);
}

void CharacterInventory::Spawn(const ItemConfig& item, int count, int additionalCounter, DropPlace& place) const {
    // A drop by hand always starts at index 0, with no sideways offset; a death goes on from the
    // previous pickup and stores the new count afterwards.
    int index = place.isDropOnDeath ? place.counter : 0;
    NetworkSpawnPickupItem(IdByteOrNone(&item), place.spawnPoint, count, additionalCounter, index, place.dropMode,
                           place.isDropOnDeath);
    if (place.isDropOnDeath)
        place.counter = index;
}

// Splits the count into bytes: 600 becomes pickups of 255, 255 and 90, and a count of 0 still
// gives one pickup of 1. Each part carries the same additional count, capped at 255.
void CharacterInventory::NetworkSpawnPickupItem(uint8_t itemConfigIdByte, const Transform& spawnPoint, int itemCount,
                                                int itemAdditionalCounter, int& index, game::DropMode dropMode,
                                                bool isDropOnDeath) const {
    using namespace ExtensionVector3;
    // Drops pitch and roll, so a tilted spawn point does not tilt the pickup.
    const Quaternion yawOnly = Quaternion::Euler(0, spawnPoint.Rotation().EulerAngles().y, 0);
    const Vector3 direction = isDropOnDeath ? Vector3::Up() : spawnPoint.Forward();
    // A stack larger than a byte falls as several pickups.
    for (int left = std::max(itemCount, 1); left > 0; left -= k_maxPickupCount) {
        // On death the index grows with each part, so the parts of a split stack spread too. The
        // result is clamped before it is packed.
        const Vector3 origin = spawnPoint.Position() + spawnPoint.Right() * SidewaysOffset(index);
        const DroppedPickup pickup{.itemConfigIdByte = itemConfigIdByte,
                                   .itemCount = static_cast<uint8_t>(std::min(left, k_maxPickupCount)),
                                   .additionalItemCount =
                                       static_cast<uint8_t>(std::clamp(itemAdditionalCounter, 0, k_maxPickupCount)),
                                   .direction = EncodeDirection(direction),
                                   .origin = EncodePosition(ClampToEncodable(origin)),
                                   .rotation = yawOnly,
                                   .dropMode = dropMode};
        // Both branches use the same packed values, so the pickup does not depend on which client
        // dropped it.
        if (Net().IsMasterClient())
            pickup.Spawn();
        else
            m_character->NetworkView().Call(k_SpawnPickupOfDroppedItemRPC, To::Master, pickup.itemConfigIdByte,
                                            pickup.itemCount, pickup.additionalItemCount, pickup.direction,
                                            pickup.origin, pickup.rotation, static_cast<uint8_t>(pickup.dropMode));
        if (isDropOnDeath)
            ++index;
    }
}

// The additional counter of a firearm holds the rounds in its clip. A null weapon or one not in
// storage gives false.
bool CharacterInventory::ExistsAmmoInClipRaycastWeapon(const RaycastWeaponConfig* weapon) const {
    const ItemCounter* counter = weapon ? m_storage.TryGetCounterOfItem(weapon) : nullptr;
    return counter && counter->AdditionalItemCounter.Value() > 0;
}

// Looks for spare ammo in storage and ignores the clip, so a loaded weapon without reserves gives
// false here and true above.
bool CharacterInventory::ExistsAmmoForRaycastWeapon(const RaycastWeaponConfig* weapon) const {
    const AmmoConfig* ammo = weapon && weapon->reloadConfig ? weapon->reloadConfig->ammo : nullptr;
    return ammo && m_storage.ExistItemInStorage(ammo);
}

} // namespace game
