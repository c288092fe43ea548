/*
 * Keeps the bar of weapon and kit buttons in step with the local character's inventory. Enabling
 * rebuilds it from scratch, weapons from the slots and kits from the storage, and then events from
 * both keep it current until disabling undoes everything. Weapon buttons come from a pool, one per
 * weapon, while each kind of kit has one fixed button that several items may share. Binding a
 * button raises a flag, and a running sequence answers it by putting the weapon buttons in slot
 * order. Swaps on the buttons and drop requests by number both leave through
 * OnSwappedItemSlotEvent.
 */
#include "game/ui/hud/slots/player_slots_presenter.h"

#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/item_config.h"
#include "game/data/api/items_storage.h"
#include "game/match/shortcuts.h"
#include "game/ui/hud/slots/slot_buttons.h"

namespace game {
namespace {

// These sizes only reserve memory up front; more entries still fit, at the cost of a reallocation.
constexpr std::size_t k_expectedButtons = 6;
constexpr std::size_t k_expectedKits = 4;

bool IsKit(const ItemDataInStorage& item) {
    const EEntityCategory category = item.itemConfig->entityCategory;
    return category == EEntityCategory::ArmorKit || category == EEntityCategory::MedKit;
}

bool IsWeapon(const ItemDataInStorage& item) {
    return item.itemConfig->entityCategory == EEntityCategory::Weapon;
}

template <typename Entries>
auto FindEntry(Entries& entries, const ItemDataInStorage& item) {
    // Matches by address, so two items of the same config remain distinct entries.
    return std::ranges::find_if(entries, [&](const auto& entry) { return entry.first.Get() == &item; });
}

} // namespace

void PlayerSlotsPresenter::Describe(Fields& fields) {
    fields.Required("btnWeaponSlotPool", m_btnWeaponSlotPool);
    fields.Required("btnArmorKitSlot", m_btnArmorKitSlot);
    fields.Required("btnMedKitSlot", m_btnMedKitSlot);
}

void PlayerSlotsPresenter::OnCreate() {
    m_weaponSlotsBtns.reserve(k_expectedButtons);
    m_kitSlotsBtns.reserve(k_expectedButtons);
    m_tmpKitsItemsList.reserve(k_expectedKits);
    m_tmpSortList.reserve(k_expectedButtons);
}

void PlayerSlotsPresenter::OnEnable() {
    CharacterData* local = Game::HasCoreHandle() ? Gameplay().LocalUserCharacterData() : nullptr;
    if (!local || !local->characterHandler)
        return;
    m_character = local;
    ICharacterHandler& character = *local->characterHandler;
    // The bar is rebuilt in full on each enabling, because changes made while it was disabled were
    // not heard. HUDScreen disables it whenever the swap offer or the drop dialog takes its place.
    m_tmpKitsItemsList.clear();
    for (const std::unique_ptr<ItemDataInStorage>& item : character.ItemsStorage().Items()) {
        if (item && IsKit(*item))
            m_tmpKitsItemsList.emplace_back(item.get());
    }
    ShowButtonsOfSlots(character.InventorySlots().SlotsItems());
    ShowButtonsOfKits();

    ICharacterInventorySlots& slots = character.InventorySlots();
    slots.OnPushItemToSlotEvent.Add(this, &PlayerSlotsPresenter::OnPushItemToSlot);
    slots.OnPopItemFromSlotEvent.Add(this, &PlayerSlotsPresenter::OnPopItemFromSlot);
    slots.OnReplaceItemInSlotEvent.Add(this, &PlayerSlotsPresenter::OnReplaceItemInSlot);
    character.ItemsStorage().OnPushItemEvent.Add(this, &PlayerSlotsPresenter::OnPushItemToStorage);
    character.ItemsStorage().OnPopItemEvent.Add(this, &PlayerSlotsPresenter::OnPopItemFromStorage);
    // Stops a sequence left from before, so that only one of them watches the sort flag.
    m_checkAndSortSlotsProcessing.Stop();
    m_checkAndSortSlotsProcessing = Start(CheckAndSortSlotsProcessing());
}

void PlayerSlotsPresenter::OnDisable() {
    if (CharacterData* local = m_character.Get(); local && local->characterHandler) {
        ICharacterHandler& character = *local->characterHandler;
        character.InventorySlots().OnPushItemToSlotEvent.RemoveAll(this);
        character.InventorySlots().OnPopItemFromSlotEvent.RemoveAll(this);
        character.InventorySlots().OnReplaceItemInSlotEvent.RemoveAll(this);
        character.ItemsStorage().OnPushItemEvent.RemoveAll(this);
        character.ItemsStorage().OnPopItemEvent.RemoveAll(this);
    }
    m_character = nullptr;
    m_checkAndSortSlotsProcessing.Stop();
    m_checkAndSortSlotsProcessing = {};
    // Handlers come off before the buttons go back to the pool; a button handed out again would
    // otherwise still carry the old subscription.
    for (const WeaponEntry& entry : m_weaponSlotsBtns) {
        if (entry.second)
            entry.second->OnSwappedEvent.RemoveAll(this);
    }
    for (const KitEntry& entry : m_kitSlotsBtns) {
        if (entry.second)
            entry.second->OnSwappedEvent.RemoveAll(this);
    }
    m_weaponSlotsBtns.clear();
    m_kitSlotsBtns.clear();
    m_btnWeaponSlotPool->ReleaseAll();
    m_btnArmorKitSlot->Object().SetActive(false);
    m_btnMedKitSlot->Object().SetActive(false);
}

void PlayerSlotsPresenter::ShowButtonsOfSlots(std::span<const Ref<ItemDataInStorage>> items) {
    // Both lines belong together: the entries point at pooled buttons, which after the release may
    // be handed out for other items.
    m_btnWeaponSlotPool->ReleaseAll();
    m_weaponSlotsBtns.clear();
    int index = 0;
    for (const Ref<ItemDataInStorage>& item : items) {
        if (!item || !IsWeapon(*item))
            continue;
        BindWeapon(index++, *item);
    }
}

void PlayerSlotsPresenter::BindWeapon(int index, ItemDataInStorage& item) {
    // When the pool yields no button, the weapon gets no entry, and the later handlers simply do
    // not find it.
    WeaponSlotButton* button = m_btnWeaponSlotPool->Get<WeaponSlotButton>();
    if (!button)
        return;
    button->Bind(index, item);
    m_weaponSlotsBtns.emplace_back(&item, button);
    button->OnSwappedEvent.Add(this, &PlayerSlotsPresenter::OnSwappedItemSlot);
    m_pendingToSortSlots = true;
}

void PlayerSlotsPresenter::ShowButtonsOfKits() {
    m_btnArmorKitSlot->Object().SetActive(false);
    m_btnMedKitSlot->Object().SetActive(false);
    m_kitSlotsBtns.clear();
    for (const Ref<ItemDataInStorage>& item : m_tmpKitsItemsList) {
        if (item)
            BindKit(*item);
    }
}

void PlayerSlotsPresenter::BindKit(ItemDataInStorage& item) {
    // Anything that is not a med kit goes to the armor button, so callers must pass kits only, as
    // both do after IsKit.
    KitSlotButton& button =
        item.itemConfig->entityCategory == EEntityCategory::MedKit ? *m_btnMedKitSlot : *m_btnArmorKitSlot;
    button.Object().SetActive(true);
    button.Bind(item);
    // Items of one kind share a button: with med kits A and B the list holds A and B, both
    // pointing to the med button, which shows whichever was bound last. An item bound again
    // updates its entry instead of adding a second.
    if (auto found = FindEntry(m_kitSlotsBtns, item); found != m_kitSlotsBtns.end())
        found->second = &button;
    else
        m_kitSlotsBtns.emplace_back(&item, &button);
    // The button is fixed and gets bound repeatedly, so the old handler is removed first;
    // otherwise one swap would be reported several times.
    button.OnSwappedEvent.RemoveAll(this);
    button.OnSwappedEvent.Add(this, &PlayerSlotsPresenter::OnSwappedItemSlot);
    m_pendingToSortSlots = true;
}

Sequence PlayerSlotsPresenter::CheckAndSortSlotsProcessing() {
    while (true) {
        if (m_pendingToSortSlots) {
            // Lowered before the wait, so a button bound during the wait or the sort raises it
            // again and gets another pass. Several bindings in one frame share a single sort.
            m_pendingToSortSlots = false;
            co_await EndOfFrame();
            SortSlots();
        }
        co_await NextFrame();
    }
}

void PlayerSlotsPresenter::SortSlots() {
    // Weapon buttons stand in their row in the order of their slots; the kit buttons keep their authored places.
    m_tmpSortList.clear();
    for (const WeaponEntry& entry : m_weaponSlotsBtns) {
        if (entry.second)
            m_tmpSortList.push_back(entry.second.Get());
    }
    if (m_tmpSortList.empty())
        return;
    // Only the order of the slot numbers matters, not their values: buttons for slots 3, 0 and 1
    // are placed as 0, 1, 3 at sibling positions 0, 1 and 2.
    std::ranges::stable_sort(m_tmpSortList, {}, &WeaponSlotButton::IndexSlot);
    int position = 0;
    for (WeaponSlotButton* button : m_tmpSortList)
        button->Object().SetSiblingIndex(position++);
}

void PlayerSlotsPresenter::OnPushItemToSlot(int index, ItemDataInStorage& item) {
    if (IsWeapon(item))
        BindWeapon(index, item);
}

void PlayerSlotsPresenter::OnPopItemFromSlot(int, ItemDataInStorage& item) {
    if (!IsWeapon(item))
        return;
    // Found by item rather than by the index passed in, and a weapon without a button is ignored.
    const auto found = FindEntry(m_weaponSlotsBtns, item);
    if (found == m_weaponSlotsBtns.end())
        return;
    if (WeaponSlotButton* button = found->second.Get()) {
        button->OnSwappedEvent.RemoveAll(this);
        button->Object().SetActive(false);
    }
    m_weaponSlotsBtns.erase(found);
}

void PlayerSlotsPresenter::OnReplaceItemInSlot(int index, ItemDataInStorage& item) {
    if (!IsWeapon(item))
        return;
    // The event brings only the new item, so the button is found by its slot number.
    const auto found = std::ranges::find_if(m_weaponSlotsBtns, [index](const WeaponEntry& entry) {
        return entry.second && entry.second->IndexSlot() == index;
    });
    if (found == m_weaponSlotsBtns.end())
        return;
    // The entry takes over the new item, so that a later OnPopItemFromSlot can find it by address.
    // The slot number stays the same, and no new sort is needed.
    found->first = &item;
    found->second->Bind(index, item);
    found->second->OnSwappedEvent.Add(this, &PlayerSlotsPresenter::OnSwappedItemSlot);
}

void PlayerSlotsPresenter::OnPushItemToStorage(ItemDataInStorage& item) {
    if (IsKit(item))
        BindKit(item);
}

void PlayerSlotsPresenter::OnPopItemFromStorage(ItemDataInStorage& item) {
    // The button is not hidden at once: the item may leave the storage while its use is still
    // being shown, so a sequence waits for that to end.
    if (IsKit(item))
        Start(WaitCompletedUseOfKit(&item));
}

Sequence PlayerSlotsPresenter::WaitCompletedUseOfKit(Ref<ItemDataInStorage> item) {
    const auto found = std::ranges::find_if(m_kitSlotsBtns, [&](const KitEntry& entry) { return entry.first == item; });
    if (found == m_kitSlotsBtns.end())
        co_return;
    // Copied out of the list because entries may be added or erased during the waits below, which
    // would invalidate the iterator.
    const Ref<KitSlotButton> button = found->second;
    while (button && button->UseInProcessing())
        co_await NextFrame();
    if (!button)
        co_return;
    // The used-up kit has ended with its last unit; another of its kind may have arrived meanwhile.
    std::erase_if(m_kitSlotsBtns, [&](const KitEntry& entry) {
        return entry.second == button && (!entry.first || entry.first == item);
    });
    // With A used up and B still listed on the same button, only A's entry has gone, so the button
    // stays for B. It is hidden once no entry points to it.
    if (std::ranges::any_of(m_kitSlotsBtns, [&](const KitEntry& entry) { return entry.second == button; }))
        co_return;
    button->OnSwappedEvent.RemoveAll(this);
    button->Object().SetActive(false);
}

// The number is tried first as a weapon's slot and then as the numeric value of a kit's category,
// so a weapon wins if both match. A number that fits nothing is ignored.
void PlayerSlotsPresenter::OnRequestDropItemFromSlotById(uint8_t id) {
    for (const WeaponEntry& entry : m_weaponSlotsBtns) {
        WeaponSlotButton* button = entry.second.Get();
        if (button && button->ItemData() && button->IndexSlot() == id) {
            OnSwappedItemSlotEvent(*button->ItemData());
            return;
        }
    }
    for (const KitEntry& entry : m_kitSlotsBtns) {
        KitSlotButton* button = entry.second.Get();
        // A kit in the middle of being used cannot be offered for dropping.
        if (button && button->ItemData() && !button->UseInProcessing() &&
            static_cast<int>(button->ItemData()->itemConfig->entityCategory) == id) {
            OnSwappedItemSlotEvent(*button->ItemData());
            return;
        }
    }
}

} // namespace game
