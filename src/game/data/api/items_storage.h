#pragma once

#include "game/data/api/character_data.h"
#include "game/data/api/items_storage_config.h"

namespace game {

class ItemPickup;

struct ItemCounter final : Tracked {
    EEntityCategory itemCategory = EEntityCategory::NoMatter;
    ObservableValue<int> Count;
    /// Travels with the item: for a firearm, the rounds in its clip.
    ObservableValue<int> AdditionalItemCounter;

    /// Ammunition, in a mode where it never runs out.
    bool IsInfinityMode() const;
};

/// One held item. It ends right after the event that tells of its removal; keep it, or its counter, in a `Ref`.
struct ItemDataInStorage final : Tracked {
    const ItemConfig* itemConfig = nullptr;
    ItemCounter itemCounter;
};

/// A pickup underfoot that could take the place of a held item.
struct SubstitutiveItemPickupData {
    Ref<ItemPickup> itemPickup;
    bool allowedReplace = false;
    /// The limits leave no room for it.
    bool isAlreadyExists = false;

    bool operator==(const SubstitutiveItemPickupData&) const = default;
};

/// Whether a storage would take an item.
struct StorageFit {
    bool isPossible = false;
    /// It was the limits that refused it.
    bool isAlreadyExists = false;

    explicit operator bool() const { return isPossible; }
};

/// What a character carries. The client that drives the character mirrors its changes to the others' copies.
class ItemsStorage final : public Tracked {
public:
    static constexpr std::string_view k_tryPushItemRPC = "TryPushItemRPC";
    static constexpr std::string_view k_tryPopItemRPC = "TryPopItemRPC";
    static constexpr std::string_view k_tryReplaceItemRPC = "TryReplaceItemRPC";

    /// An item that was not held before.
    Event<ItemDataInStorage&> OnPushItemEvent;
    /// The last unit is gone.
    Event<ItemDataInStorage&> OnPopItemEvent;
    /// The old one, and the new.
    Event<ItemDataInStorage&, ItemDataInStorage&> OnReplaceItemEvent;
    ObservableValue<std::optional<game::SubstitutiveItemPickupData>> SubstitutiveItemPickupData;

    /// Takes the running mode's start items, so the character must have its record.
    ItemsStorage& Bind(ICharacterHandler& characterHandler, const ItemsStorageConfig& config);
    ICharacterHandler* CharacterHandler() const { return m_characterHandler; }
    const ItemsStorageConfig& Config() const { return *m_config; }
    /// In the order in which they were added.
    const std::vector<std::unique_ptr<ItemDataInStorage>>& Items() const { return m_items; }

    void PushStartItems();
    void ClearAdditiveStartItems() { m_additiveStartItems.clear(); }
    void AddAdditiveStartItems(const ItemAmounts& additiveItems);
    void AddAmmunitionForAdditiveStartItems(const ItemAmounts& additiveItems);

    StorageFit IsPossiblePushItem(const ItemConfig* item, int count) const;
    StorageFit IsPossibleReplaceItem(const ItemConfig* oldItem, const ItemConfig* newItem, int count) const;
    /// Takes as much as fits.
    bool TryPushItem(const ItemConfig* item, int count, int additiveItemCounter);
    bool TryPopItem(const ItemConfig* item, int count);
    bool TryReplaceItem(const ItemConfig* oldItem, const ItemConfig* newItem, int count, int additiveItemCounter);

    bool ExistItemInStorage(const ItemConfig* item) const { return TryGetItemDataInStorage(item) != nullptr; }
    bool ExistItemInStorageByCategory(EEntityCategory category) const { return CountOf(category) > 0; }
    bool ItemByCategoryAmountIsFull(EEntityCategory category) const;
    ItemDataInStorage* TryGetKitItemDataInStorage(bool medKit) const;
    ItemDataInStorage* TryGetItemDataInStorage(const ItemConfig* item) const;
    ItemCounter* TryGetCounterOfItem(const ItemConfig* item) const;
    int GetFirearmWeaponsAmount() const;

    // Endless ammunition stays.
    void ClearStorage();
    void ClearStorage(EEntityCategory excludeEntityCategory);
    void ClearStorage(EWeaponCategory excludeWeaponCategory);
    /// Drops everything silently, when the character is destroyed.
    void ClearPools() { m_items.clear(); }

private:
    struct StartItem {
        const ItemConfig* item;
        int count;
        int additionalCounter;
    };

    void AddStartPickups(std::vector<StartItem>& items, const ItemAmounts& pickups) const;
    void AddStartItem(std::vector<StartItem>& items, const ItemConfig* item, int count) const;
    int CountOf(EEntityCategory category) const;
    int AllowedCount(const ItemConfig& item, int count, bool isReplacing) const;
    ItemDataInStorage& Add(const ItemConfig& item, int count, int additionalCounter);
    std::unique_ptr<ItemDataInStorage> Take(const ItemDataInStorage& held);
    void PopAllBut(const std::function<bool(const ItemConfig&)>& isKept);
    /// The view to mirror a change through; null on a client that does not drive the character.
    NetworkView* Mirror() const;

    Ref<ICharacterHandler> m_characterHandler;
    const ItemsStorageConfig* m_config = nullptr;
    std::vector<std::unique_ptr<ItemDataInStorage>> m_items;
    std::vector<StartItem> m_startItems;
    std::vector<StartItem> m_additiveStartItems;
};

using IItemsStorage = ItemsStorage;

} // namespace game
