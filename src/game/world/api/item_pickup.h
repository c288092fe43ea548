#pragma once

#include "game/character/core/api/loot_detector.h"
#include "game/multiplayer/shortcuts.h"
#include "platform/rooms/remote_call.h"

namespace game {

struct ItemConfig;
struct ItemPickupSettings;

/// An item lying in the world, as characters, their loot detectors and the HUD see it. The match world's pickups are
/// networked objects of the template `k_templateName`.
class ItemPickup : public NetworkComponent {
public:
    static constexpr std::string_view k_templateName = "ItemPickup";

    /// For a weapon, this client's player's look of it. Null until it is known.
    virtual const game::ItemConfig* ItemConfig() const = 0;
    virtual const ItemPickupSettings* PickabilitySettings() const = 0;
    /// False for a while after it has been dropped.
    virtual bool AvailableForPickup() const = 0;
    /// What it gives: its own amount, or the item's usual one.
    virtual int OverrideItemCount() const = 0;
    /// What comes along with it: a firearm's loaded rounds.
    virtual int AdditiveItemCount() const { return 0; }
    virtual Transform* PickupTransform() const = 0;
    /// The character's loot detector calls these once it has decided that the character takes it, or leaves it.
    virtual void ConfirmOnTriggerEnterEvent(ICharacterHandler& character) = 0;
    virtual void ConfirmOnTriggerExitEvent(ICharacterHandler& character) = 0;
    /// The player has accepted it in place of the weapon in hand.
    virtual void OnApplyReplaceItem(ICharacterHandler&) {}

protected:
    void OnDisable() override { WithdrawFromLootDetectors(*this); }
};

/// The instantiation data that every drop of an item lends to the network: one table, overwritten in place, so that
/// a drop allocates none of its entries (the view that it is copied into reuses its own).
inline NetworkArray& PickupInstantiationData() {
    static NetworkArray data{NetworkTable()};
    return data;
}

/// Makes the room object of an item on the ground, on the master, from its instantiation table.
inline GameObject* InstantiateItemPickup(Vector3 position, const NetworkTable& table) {
    NetworkArray& data = PickupInstantiationData();
    if (data.empty()) // Lent to a drop that is being made, whose first steps drop another.
        return Net().InstantiateRoomObject(ItemPickup::k_templateName, position, {}, {table});
    *data.at(0).Edit<NetworkTable>() = table;
    return Net().InstantiateRoomObjectLending(ItemPickup::k_templateName, position, {}, data);
}

/// The same from the table's entries, written over those of the last drop where the keys are the same.
inline GameObject* InstantiateItemPickup(Vector3 position,
                                         std::initializer_list<protocol::KeyedValue<uint8_t>> entries) {
    NetworkArray& data = PickupInstantiationData();
    if (data.empty())
        return Net().InstantiateRoomObject(ItemPickup::k_templateName, position, {}, {NetworkTable(entries)});
    NetworkTable& table = *data.at(0).Edit<NetworkTable>();
    const bool sameKeys = table.Size() == entries.size() &&
                          std::ranges::all_of(entries, [&](const auto& entry) { return table.Contains(entry.key); });
    if (!sameKeys)
        table.Clear();
    for (const auto& entry : entries)
        table.Set(entry.key, entry.value);
    return Net().InstantiateRoomObjectLending(ItemPickup::k_templateName, position, {}, data);
}

} // namespace game
