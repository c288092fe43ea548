/*
 * Keeps the items that a character carries, applies the limits per item and per category, and
 * repeats changes to other clients. Bind comes first, because the limits and start items need its
 * handler and config. Start items are first gathered in two lists and enter the storage only when
 * PushStartItems sends them through TryPushItem. Push, pop and replace share one pattern: check
 * the arguments and limits, change the entries, send a remote call if this client acts for the
 * character, and raise an event.
 */
#include "game/data/api/items_storage.h"

#include "game/character/core/api/character_handler.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/match/running_mode.h"
#include "game/match/api/weapons_ammunition_config.h"
#include "platform/rooms/network_view.h"

namespace game {
namespace {

/// The additional counter of a start item that has no clip.
constexpr int k_noClip = -1;

// Only ammo can be endless, so the running mode is not looked up for other categories.
bool IsEndless(EEntityCategory category) {
    const IGameMode* mode = category == EEntityCategory::Ammo ? TryGetRunningMode() : nullptr;
    return mode && mode->infinityAmmoMode;
}

// An item without a packed id is sent as 0.
uint8_t Packed(const ItemConfig* item) {
    return Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(item).value_or(0);
}

/// A count travels in one byte. One past its range says the most that a byte holds: its low eight bits would tell the
/// copies of 256 rounds that none went, a count that they refuse.
uint8_t Packed(int count) {
    return static_cast<uint8_t>(std::clamp(count, 0, 255));
}

/// Logs the problem of an argument that is not valid.
bool Require(bool isValid, std::string_view problem) {
    if (!isValid)
        LogError("ItemsStorage:{}", problem);
    return isValid;
}

} // namespace

bool ItemCounter::IsInfinityMode() const {
    return IsEndless(itemCategory);
}

ItemsStorage& ItemsStorage::Bind(ICharacterHandler& characterHandler, const ItemsStorageConfig& config) {
    m_characterHandler = &characterHandler;
    m_config = &config;
    // Only the mode's start items are rebuilt; additive ones gathered earlier stay in their own
    // list.
    m_startItems.clear();
    if (const IGameMode* mode = TryGetRunningMode(); mode && mode->characterStartItemsInStorage)
        AddStartPickups(m_startItems, mode->characterStartItemsInStorage->startItemsAmount);
    return *this;
}

void ItemsStorage::AddAdditiveStartItems(const ItemAmounts& additiveItems) {
    AddStartPickups(m_additiveStartItems, additiveItems);
}

// Adds ammunition for the firearms among the items. There is one entry per listed firearm, sized
// by the mode's ammunition config and not by the item's amount.
void ItemsStorage::AddAmmunitionForAdditiveStartItems(const ItemAmounts& additiveItems) {
    const IGameMode* mode = TryGetRunningMode();
    if (!mode || !mode->weaponsAmmunition)
        return;
    for (const auto& [item, amount] : additiveItems)
        if (const auto* firearm = item ? item->As<RaycastWeaponConfig>() : nullptr)
            AddStartItem(m_additiveStartItems, firearm->reloadConfig->ammo,
                         mode->weaponsAmmunition->GetAmmoCountForWeapon(firearm));
}

void ItemsStorage::AddStartPickups(std::vector<StartItem>& items, const ItemAmounts& pickups) const {
    for (const auto& [item, amount] : pickups)
        if (item)
            AddStartItem(items, item, amount * item->pickupSettings.pickupAmount);
}

void ItemsStorage::AddStartItem(std::vector<StartItem>& items, const ItemConfig* item, int count) const {
    // Static bots get no start items, and a count below 1 is dropped, so PushStartItems does not
    // hand TryPushItem a count that it would log as a problem.
    if (count < 1 || m_characterHandler->BotMode() == BotMode::Static)
        return;
    const auto* firearm = item->As<RaycastWeaponConfig>();
    // The clip size is read before the weapon may be swapped for its skin, so it comes from the
    // config that was passed in.
    const int clip = firearm ? firearm->reloadConfig->clipSize : k_noClip;
    const CharacterData* owner = m_characterHandler->CharacterData();
    // The skin depends on the owner's record. While the handler has no CharacterData, the weapon
    // is stored as it was passed in.
    if (const auto* weapon = item->As<WeaponConfig>(); weapon && owner)
        item = &Game::Config().entityLibary->GetCurrentWeaponSkinItemByOwner(*owner, *weapon);
    items.push_back({item, count, clip});
}

void ItemsStorage::PushStartItems() {
    // The braces copy both lists, so a listener that changes them during a push does not disturb
    // the loop. The mode's items go first and so have first use of the limits.
    for (const std::vector<StartItem>& items : {m_startItems, m_additiveStartItems})
        for (const StartItem& start : items)
            TryPushItem(start.item, start.count, start.additionalCounter);
}

// Returns how much of count may enter, from 0 up to count. The count must not be negative, which
// the callers check beforehand.
int ItemsStorage::AllowedCount(const ItemConfig& item, int count, bool isReplacing) const {
    // A full category refuses a push, but does not trim one that partly fits.
    if (const std::optional<int> limit = m_config->TryGetConstraintItemsAmountByCategory(item.entityCategory))
        if (isReplacing ? *limit < 0 : CountOf(item.entityCategory) >= *limit)
            return 0;
    const std::optional<int> limit = m_config->TryGetConstraintItemAmount(item);
    const ItemCounter* held = TryGetCounterOfItem(&item);
    // The limit per item trims the count: with a limit of 120 and 90 held, a push of 60 is cut to
    // 30. Without a limit the whole count passes.
    return limit ? std::clamp(*limit - (held ? held->Count.Value() : 0), 0, count) : count;
}

StorageFit ItemsStorage::IsPossiblePushItem(const ItemConfig* item, int count) const {
    if (!item || count < 1)
        return {};
    const bool fits = AllowedCount(*item, count, false) > 0;
    return {fits, !fits};
}

StorageFit ItemsStorage::IsPossibleReplaceItem(const ItemConfig* oldItem, const ItemConfig* newItem, int count) const {
    // Replacing needs the old item to be held and the new one not to be, as TryReplaceItem also
    // demands.
    if (!newItem || count < 1 || !ExistItemInStorage(oldItem) || ExistItemInStorage(newItem))
        return {};
    const bool fits = AllowedCount(*newItem, count, true) > 0;
    return {fits, !fits};
}

bool ItemsStorage::TryPushItem(const ItemConfig* item, int count, int additiveItemCounter) {
    if (!Require(item, "TryPushItem:item(count) must be not null") ||
        !Require(count > 0, "TryPushItem:arg(count) must be greater zero"))
        return false;
    const int allowed = AllowedCount(*item, count, false);
    // Endless ammo passes even with nothing allowed, so an entry for it exists with a count of 0.
    if (allowed == 0 && !IsEndless(item->entityCategory))
        return false;

    // Sent before the local change, so calls made by listeners of that change follow this one. It
    // carries the requested count, not the trimmed one.
    if (NetworkView* view = Mirror())
        view->Call(k_tryPushItemRPC, To::Others, Packed(item), Packed(count), Packed(additiveItemCounter));
    // An item already held only grows in count: its additional counter stays as it was and no push
    // event is raised.
    if (ItemCounter* held = TryGetCounterOfItem(item))
        held->Count.Set(held->Count.Value() + allowed);
    else
        OnPushItemEvent(Add(*item, allowed, additiveItemCounter));
    return true;
}

bool ItemsStorage::TryPopItem(const ItemConfig* item, int count) {
    if (!Require(item, "TryPopItem:item(count) must be not null") ||
        !Require(count > 0, "TryPopItem:arg(count) must be greater zero"))
        return false;
    ItemDataInStorage* held = TryGetItemDataInStorage(item);
    // Endless ammo reports success without losing anything, while an item that is not held reports
    // failure.
    if (!held || held->itemCounter.IsInfinityMode())
        return held != nullptr;
    // With 30 held, popping 10 leaves 20 and sends no remote call. Popping 30 or more removes the
    // entry and still succeeds.
    if (const int left = held->itemCounter.Count.Value() - count; left > 0) {
        held->itemCounter.Count.Set(left);
        return true;
    }

    // The entry leaves the storage before its count drops to 0, so listeners of either change no
    // longer find it there. It lives until this method returns, so they must not keep the
    // reference.
    const std::unique_ptr<ItemDataInStorage> removed = Take(*held);
    removed->itemCounter.Count.Set(0);
    if (NetworkView* view = Mirror())
        view->Call(k_tryPopItemRPC, To::Others, Packed(item), Packed(count));
    OnPopItemEvent(*removed);
    return true;
}

bool ItemsStorage::TryReplaceItem(const ItemConfig* oldItem, const ItemConfig* newItem, int count,
                                  int additiveItemCounter) {
    if (!Require(oldItem, "TryReplaceItem:oldItem(arg::IItemConfig) must be not null") ||
        !Require(newItem, "TryReplaceItem:newItem(arg::IItemConfig) must be not null") ||
        !Require(count > 0, "TryReplaceItem:count(arg::int) must be greater zero"))
        return false;
    if (ExistItemInStorage(newItem)) {
        LogWarning("ItemsStorage:TryReplaceItem:newItem(arg::IItemConfig) is already contains in storage");
        return false;
    }
    const ItemDataInStorage* held = TryGetItemDataInStorage(oldItem);
    // The limits are checked before anything is taken out, so a refused replacement leaves the
    // storage unchanged.
    const int allowed = AllowedCount(*newItem, count, true);
    if (!Require(held, "TryReplaceItem:oldItem(arg::IItemConfig) is not contains in storage") || allowed == 0)
        return false;

    // The old entry goes as a whole, whatever its count, and the new one is placed at the end.
    const std::unique_ptr<ItemDataInStorage> removed = Take(*held);
    ItemDataInStorage& added = Add(*newItem, allowed, additiveItemCounter);
    if (NetworkView* view = Mirror())
        view->Call(k_tryReplaceItemRPC, To::Others, Packed(oldItem), Packed(newItem), Packed(count),
                   Packed(additiveItemCounter));
    OnReplaceItemEvent(*removed, added);
    return true;
}

ItemDataInStorage& ItemsStorage::Add(const ItemConfig& item, int count, int additionalCounter) {
    // Entries are held by pointer, so the returned reference stays valid when the list grows.
    ItemDataInStorage& added = *m_items.emplace_back(std::make_unique<ItemDataInStorage>());
    added.itemConfig = &item;
    added.itemCounter.itemCategory = item.entityCategory;
    added.itemCounter.Count.SetValue(count);
    added.itemCounter.AdditionalItemCounter.SetValue(additionalCounter);
    return added;
}

// Hands over ownership, and the object keeps its address. The entry must be in m_items, as the
// search result is used without a check.
std::unique_ptr<ItemDataInStorage> ItemsStorage::Take(const ItemDataInStorage& held) {
    const auto place = std::ranges::find(m_items, &held, &std::unique_ptr<ItemDataInStorage>::get);
    std::unique_ptr<ItemDataInStorage> taken = std::move(*place);
    m_items.erase(place);
    return taken;
}

// Gives a view only where the character is a local actor. On other clients it is null, so a change
// applied there is not sent out again.
NetworkView* ItemsStorage::Mirror() const {
    return m_characterHandler && m_characterHandler->IsLocalActor() ? &m_characterHandler->NetworkView() : nullptr;
}

ItemDataInStorage* ItemsStorage::TryGetItemDataInStorage(const ItemConfig* item) const {
    // Items are matched by the address of their config, so a weapon stored under a skin config is
    // found only through that config.
    const auto found = std::ranges::find(m_items, item, &ItemDataInStorage::itemConfig);
    return found == m_items.end() ? nullptr : found->get();
}

ItemCounter* ItemsStorage::TryGetCounterOfItem(const ItemConfig* item) const {
    ItemDataInStorage* held = TryGetItemDataInStorage(item);
    return held ? &held->itemCounter : nullptr;
}

ItemDataInStorage* ItemsStorage::TryGetKitItemDataInStorage(bool medKit) const {
    const std::vector<const KitConfig*>& kits = Game::Config().entityLibary->kits;
    const SlotCategory slot = medKit ? SlotCategory::MedKit : SlotCategory::ArmorKit;
    // The search runs from the back, so the last kit listed for the slot is the one looked up in
    // the storage.
    const auto kit = std::ranges::find(kits.rbegin(), kits.rend(), slot, &KitConfig::slotCategory);
    return kit == kits.rend() ? nullptr : TryGetItemDataInStorage(*kit);
}

// Adds up counts, not entries: ammo stacks of 30 and 60 give 90.
int ItemsStorage::CountOf(EEntityCategory category) const {
    int count = 0;
    for (const auto& held : m_items)
        if (held->itemCounter.itemCategory == category)
            count += held->itemCounter.Count.Value();
    return count;
}

bool ItemsStorage::ItemByCategoryAmountIsFull(EEntityCategory category) const {
    const std::optional<int> limit = m_config->TryGetConstraintItemsAmountByCategory(category);
    // A category without a limit is never full.
    return limit && CountOf(category) >= *limit;
}

int ItemsStorage::GetFirearmWeaponsAmount() const {
    int count = 0;
    for (const auto& held : m_items)
        if (held->itemConfig->As<RaycastWeaponConfig>())
            count += held->itemCounter.Count.Value();
    return count;
}

void ItemsStorage::ClearStorage() {
    PopAllBut([](const ItemConfig&) { return false; });
}

void ItemsStorage::ClearStorage(EEntityCategory excludeEntityCategory) {
    PopAllBut([=](const ItemConfig& item) { return item.entityCategory == excludeEntityCategory; });
}

void ItemsStorage::ClearStorage(EWeaponCategory excludeWeaponCategory) {
    PopAllBut([=](const ItemConfig& item) {
        const auto* weapon = item.As<WeaponConfig>();
        // Items that are not weapons are removed too, since only weapons of the excluded category
        // are kept.
        return weapon && weapon->weaponCategory == excludeWeaponCategory;
    });
}

void ItemsStorage::PopAllBut(const std::function<bool(const ItemConfig&)>& isKept) {
    // A listener may remove further items, so the place is checked anew each time.
    for (std::size_t end = m_items.size(); end > 0; end = std::min(end - 1, m_items.size())) {
        const ItemDataInStorage& held = *m_items[end - 1];
        if (!isKept(*held.itemConfig))
            TryPopItem(held.itemConfig, std::max(held.itemCounter.Count.Value(), 1));
    }
}

} // namespace game
