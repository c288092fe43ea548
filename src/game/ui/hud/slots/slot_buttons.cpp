/*
 * Drives the two kinds of slot button by mirroring the local character's state into sprites, text
 * and rings. Bind drops the old subscriptions, stores the item, subscribes to the character's
 * events and to the item's counters, then pushes the current values through the same handlers that
 * later changes use. UnBind reverses this, and OnDisable calls it, so a button that is enabled
 * again needs a new Bind. Presses go out as requests to the inventory slots or the kits manager,
 * and the look changes when their events come back. Swipes are passed on through OnSwappedEvent.
 */
#include "game/ui/hud/slots/slot_buttons.h"

#include <fmt/format.h>

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/data/api/inventory_slots_colors_config.h"
#include "game/data/api/item_configs.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/items_storage_config.h"
#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"
#include "game/match/shortcuts.h"
#include "game/ui/hud/slots/swap_listener.h"
#include "game/world/api/building_system_manager.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

// Floor for the fill time, which also keeps the divisor in FrameStep above zero.
constexpr float k_minReloadFillSeconds = 0.1f;
constexpr float k_useRingLead = 1.05f;
constexpr std::string_view k_soundUseKit = "click_to_use_kit";
constexpr std::string_view k_soundUseKitError = "click_to_use_kit_error";

/// The local character, while it has a body.
ICharacterHandler* LocalHandler() {
    if (!Game::HasCoreHandle())
        return nullptr;
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    return local ? local->characterHandler.Get() : nullptr;
}

ICharacterHandler* HandlerOf(const Ref<CharacterData>& character) {
    return character ? character->characterHandler.Get() : nullptr;
}

// Returns the pair of backgrounds for later swaps by ShowBackground. With no table, or a category
// beyond its rows, the images stay as they are and the empty looks make those later swaps do
// nothing.
SlotLooks ApplySlotColors(SlotCategory category, Image& bg, Image& frame) {
    const InventorySlotsColorsConfig* table = Game::Config().inventorySlotsColorsConfig;
    if (!table || static_cast<std::size_t>(category) >= table->slotColorsSettings.size())
        return {};
    const SlotColorsSettings& row = table->GetSlotColorSettingsOfCategory(category);
    // A row may lack a sprite; the image then keeps its present background, while the frame colour
    // is applied in either case.
    if (row.bgActive)
        bg.SetSprite(row.bgActive);
    frame.SetColor(row.inventorySlotSelectedFrameColor);
    return {row.bgActive, row.bgNotActive};
}

// The names read the other way round from the ring: bgNotActive is the background behind a visible
// ring, bgActive the one without it. A null sprite leaves the image unchanged.
void ShowBackground(Image& bg, const SlotLooks& looks, bool ringShown) {
    if (const Sprite* sprite = ringShown ? looks.bgNotActive : looks.bgActive)
        bg.SetSprite(sprite);
}

/// Writes into a fixed buffer, so that a count that changes every shot costs no allocation.
template <std::size_t N, typename... Args>
std::size_t FormatInto(std::array<char, N>& buffer, fmt::format_string<Args...> format, Args&&... args) {
    // The size returned by format_to_n is the length of the whole text, even when the buffer cut
    // it short, so callers must clamp it before using it as a length. No terminating zero is
    // written.
    return fmt::format_to_n(buffer.data(), buffer.size(), format, std::forward<Args>(args)...).size;
}

// Null for anything that is not a raycast weapon with a reload config and ammo. The button then
// follows no reserve, and its count is drawn with an infinity sign.
const AmmoConfig* ReloadAmmoOf(const ItemConfig* item) {
    const auto* firearm = item ? item->As<RaycastWeaponConfig>() : nullptr;
    return firearm && firearm->reloadConfig ? firearm->reloadConfig->ammo : nullptr;
}

} // namespace

void WeaponSlotButton::Describe(Fields& fields) {
    ButtonVirtual::Describe(fields);
    fields.Required("bg", m_bg);
    fields.Required("itemIcon", m_itemIcon);
    fields.Required("frame", m_frame);
    fields.Required("txtAmountInfo", m_txtAmountInfo);
    fields.Required("goReloadIndicator", m_goReloadIndicator);
    fields.Required("pbReloadIndicator", m_pbReloadIndicator);
    fields.Required("swapListener", m_swapListener);
}

void WeaponSlotButton::OnEnable() {
    ButtonVirtual::OnEnable();
    m_swapListener->OnSwapEvent.Add(this, &WeaponSlotButton::OnSwap);
}

// Clearing OnSwappedEvent drops the listeners of whoever used the button last, so an owner has to
// subscribe again after each disable. Otherwise a reused button would still report to its former
// user.
void WeaponSlotButton::OnDisable() {
    ButtonVirtual::OnDisable();
    OnSwappedEvent.Clear();
    m_swapListener->OnSwapEvent.RemoveAll(this);
    UnBind();
}

// A view into the button's own buffer: the next count update rewrites it, so copy the text if it
// must outlast that. The stored length marks its end, as there is no terminating zero.
std::string_view WeaponSlotButton::AmountText() const {
    return {m_amountText.data(), m_amountLength};
}

// Starts with UnBind so that binding twice can't leave double subscriptions or old counts. An item
// of another category is logged and leaves the button unbound. Without a local character the
// button keeps its item, icon and index, but follows no events.
WeaponSlotButton& WeaponSlotButton::Bind(int indexSlot, ItemDataInStorage& item) {
    UnBind();
    EnableReloadIndicator(false);
    if (item.itemConfig->entityCategory != EEntityCategory::Weapon) {
        LogError("WeaponSlotButton:: EntityCategory != EEntityCategory.Weapon");
        return *this;
    }
    m_itemData = &item;
    m_indexSlot = indexSlot;
    m_itemIcon->SetSprite(item.itemConfig->icon);

    ICharacterHandler* character = LocalHandler();
    if (!character)
        return *this;
    // Kept so that UnBind unsubscribes from this very character, even if another one is the local
    // character by then.
    m_character = Gameplay().LocalUserCharacterData();
    ICharacterInventorySlots& slots = character->InventorySlots();
    slots.IndexOfCurrentActiveSlot.OnChangedEvent.Add(this, &WeaponSlotButton::OnChangeActiveSlotIndex);
    slots.OnPopItemFromSlotEvent.Add(this, &WeaponSlotButton::OnPopItemFromSlot);
    character->ItemsStorage().OnPushItemEvent.Add(this, &WeaponSlotButton::OnPushItemToStorage);
    character->ItemsStorage().OnPopItemEvent.Add(this, &WeaponSlotButton::OnPopItemEvent);
    character->WeaponManager().OnCurrentWeaponEndReloadingEvent.Add(this,
                                                                    &WeaponSlotButton::OnCurrentWeaponEndReloading);
    character->WeaponManager().OnCurrentWeaponStartReloadingEvent.Add(this,
                                                                      &WeaponSlotButton::OnCurrentWeaponStartReloading);
    character->BuildingMode.OnChangedEvent.Add(this, &WeaponSlotButton::OnChangeGeneralBuildingMode);
    // The subscription reports later changes, so the present index is fed in by hand to set the
    // frame. m_indexSlot must be set before this, because the handler compares against it.
    OnChangeActiveSlotIndex(slots.IndexOfCurrentActiveSlot.Value());
    if (const auto* weapon = item.itemConfig->As<WeaponConfig>())
        SetColorsSlot(*weapon);

    // When this is null, the reserve count stays at the -1 that UnBind set, which
    // UpdateCountPresenter draws as infinite.
    m_itemAmmoConfig = ReloadAmmoOf(item.itemConfig);
    if (m_itemAmmoConfig)
        FollowAmmoCounter();
    item.itemCounter.AdditionalItemCounter.OnChangedEvent.Add(this, &WeaponSlotButton::OnChangeAmmoInClipFromWeapon);
    // FollowAmmoCounter may already have drawn the text while the clip count was still -1; the
    // refresh after this line replaces it with the real numbers.
    m_ammoInClipCount = item.itemCounter.AdditionalItemCounter.Value();
    UpdateCountPresenter();
    return *this;
}

// Hooks the button to the storage counter of its ammo. It needs m_itemAmmoConfig and a local
// handler, both of which Bind checks first. Having no counter means none is carried: the reserve
// becomes 0, drawn as "30/0", and OnPushItemToStorage tries again when such ammo arrives.
void WeaponSlotButton::FollowAmmoCounter() {
    ItemCounter* counter = LocalHandler()->ItemsStorage().TryGetCounterOfItem(m_itemAmmoConfig);
    if (!counter) {
        m_ammoInStorageCount = 0;
        UpdateCountPresenter();
        return;
    }
    m_itemAmmoCounter = counter;
    counter->Count.OnChangedEvent.Add(this, &WeaponSlotButton::OnCountChangeFromItemCounter);
    OnCountChangeFromItemCounter(counter->Count.Value());
}

// Can be called on a button that was never bound, as each source is tested before use. The
// subscriptions must go before the references are cleared, since those references are the way back
// to the events.
void WeaponSlotButton::UnBind() {
    if (ICharacterHandler* character = HandlerOf(m_character)) {
        ICharacterInventorySlots& slots = character->InventorySlots();
        slots.IndexOfCurrentActiveSlot.OnChangedEvent.RemoveAll(this);
        slots.OnPopItemFromSlotEvent.RemoveAll(this);
        character->ItemsStorage().OnPushItemEvent.RemoveAll(this);
        character->ItemsStorage().OnPopItemEvent.RemoveAll(this);
        character->WeaponManager().OnCurrentWeaponEndReloadingEvent.RemoveAll(this);
        character->WeaponManager().OnCurrentWeaponStartReloadingEvent.RemoveAll(this);
        character->BuildingMode.OnChangedEvent.RemoveAll(this);
    }
    if (ItemCounter* counter = m_itemAmmoCounter.Get())
        counter->Count.OnChangedEvent.RemoveAll(this);
    if (ItemDataInStorage* item = m_itemData.Get())
        item->itemCounter.AdditionalItemCounter.OnChangedEvent.RemoveAll(this);
    m_character = nullptr;
    m_itemAmmoCounter = nullptr;
    m_itemAmmoConfig = nullptr;
    m_itemData = nullptr;
    m_isReloading = false;
    // -1 means "no number" for both counts and "no slot" for the index. A 0 here would be drawn as
    // a real, empty count.
    m_ammoInClipCount = -1;
    m_ammoInStorageCount = -1;
    m_indexSlot = -1;
    EnableReloadIndicator(false);
}

// Negative counts choose the format. Clip 30 and reserve 90 give "30/90"; reserve -1 gives 30 over
// an infinity sign; with both negative the infinity sign stands alone.
void WeaponSlotButton::UpdateCountPresenter() {
    if (m_ammoInStorageCount >= 0)
        m_amountLength = FormatInto(m_amountText, "{}/{}", m_ammoInClipCount, m_ammoInStorageCount);
    else if (m_ammoInClipCount >= 0)
        m_amountLength = FormatInto(m_amountText, "<voffset=4>{}/</voffset><size=160%>∞</size>", m_ammoInClipCount);
    else
        m_amountLength = FormatInto(m_amountText, "<voffset=6><size=160%>∞</size>");
    // FormatInto can report more characters than the buffer holds; without this clamp AmountText
    // would read past its end.
    m_amountLength = std::min(m_amountLength, m_amountText.size());
    m_txtAmountInfo->SetText(AmountText());
}

// Infinity mode is turned into -1 whatever the count says: a count of 120 in that mode is stored
// as -1 and drawn as the infinity sign.
void WeaponSlotButton::OnCountChangeFromItemCounter(int count) {
    const ItemCounter* counter = m_itemAmmoCounter.Get();
    m_ammoInStorageCount = counter && counter->IsInfinityMode() ? -1 : count;
    UpdateCountPresenter();
}

void WeaponSlotButton::OnChangeAmmoInClipFromWeapon(int count) {
    m_ammoInClipCount = count;
    UpdateCountPresenter();
}

void WeaponSlotButton::OnPushItemToStorage(ItemDataInStorage& item) {
    const EEntityCategory category = item.itemConfig->entityCategory;
    if (category != EEntityCategory::Weapon && category != EEntityCategory::Ammo)
        return;
    // Goes on only when this weapon uses ammo, has no counter to follow yet, and the pushed item
    // is that ammo. More ammo for a counter already followed arrives through its change event
    // instead.
    if (m_itemAmmoCounter || !m_itemAmmoConfig || m_itemAmmoConfig != item.itemConfig)
        return;
    FollowAmmoCounter();
}

void WeaponSlotButton::OnPopItemEvent(ItemDataInStorage& item) {
    const EEntityCategory category = item.itemConfig->entityCategory;
    if (category != EEntityCategory::Weapon && category != EEntityCategory::Ammo)
        return;
    // Compares addresses, so just the item that owns the followed counter ends the link. Setting
    // it to null lets OnPushItemToStorage hook up again when the same ammo comes back.
    if (m_itemAmmoCounter.Get() == &item.itemCounter) {
        item.itemCounter.Count.OnChangedEvent.RemoveAll(this);
        m_itemAmmoCounter = nullptr;
    }
    // Runs for each popped weapon or ammo item, not just the bound one; for the others this button
    // has no subscription to remove.
    item.itemCounter.AdditionalItemCounter.OnChangedEvent.RemoveAll(this);
}

// Putting the weapon away hides the ring but leaves m_isReloading set, so FrameStep goes on
// counting until the time runs out or the end event arrives.
void WeaponSlotButton::OnChangeActiveSlotIndex(int index) {
    const bool active = index == m_indexSlot;
    m_frame->Object().SetActive(active);
    if (!active)
        EnableReloadIndicator(false);
}

// No slot is framed while building. On leaving the mode the frame is worked out anew from the
// current index, since that may have changed meanwhile.
void WeaponSlotButton::OnChangeGeneralBuildingMode(bool enabled) {
    if (enabled)
        m_frame->Object().SetActive(false);
    else if (ICharacterHandler* character = HandlerOf(m_character))
        OnChangeActiveSlotIndex(character->InventorySlots().IndexOfCurrentActiveSlot.Value());
}

// Keeps m_indexSlot in step as the weapons behind a gap move up. With slots A, B, C and A popped,
// B's button gets 0 and C's gets 1. The popped weapon's own button finds no match and keeps its
// index.
void WeaponSlotButton::OnPopItemFromSlot(int, ItemDataInStorage& popped) {
    ICharacterHandler* character = HandlerOf(m_character);
    if (popped.itemConfig->entityCategory != EEntityCategory::Weapon || !character)
        return;
    // The popped weapon is still in its slot: count the others to learn this one's index once it has gone.
    int index = 0;
    for (const Ref<ItemDataInStorage>& item : character->InventorySlots().SlotsItems()) {
        if (item.Get() == &popped)
            continue;
        if (item.Get() == m_itemData.Get()) {
            m_indexSlot = index;
            return;
        }
        ++index;
    }
}

// The event names a weapon config rather than an item, so the match is made on the config pointer.
void WeaponSlotButton::OnCurrentWeaponStartReloading(CharacterData*, const WeaponConfig* weapon, float seconds) {
    if (!m_itemData || weapon != m_itemData->itemConfig)
        return;
    StartReloadingWeaponProgress(seconds);
}

void WeaponSlotButton::OnCurrentWeaponEndReloading(CharacterData*, const WeaponConfig* weapon) {
    if (m_itemData && weapon == m_itemData->itemConfig)
        StopReloadingWeaponProgress();
}

void WeaponSlotButton::StartReloadingWeaponProgress(float seconds) {
    m_reloadTimer = 0;
    m_reloadTimeOffset = k_reloadDurationOffset;
    m_isReloading = true;
    // The fill is shortened by the offset, which FrameStep then spends holding the full ring. A
    // reload of 2 s fills for 1.85 s and holds for 0.15 s; one of 0.2 s would leave 0.05 s and is
    // raised to 0.1 s.
    m_reloadDuration = std::max(k_minReloadFillSeconds, seconds - k_reloadDurationOffset);
    EnableReloadIndicator(true);
}

void WeaponSlotButton::StopReloadingWeaponProgress() {
    m_isReloading = false;
    EnableReloadIndicator(false);
}

void WeaponSlotButton::FrameStep() {
    ButtonVirtual::FrameStep();
    if (!m_isReloading)
        return;
    // Three phases, one per frame: fill the ring, hold it full while the offset runs down, then
    // hide it. The end-of-reload event can cut this short at any point.
    if (m_reloadTimer < m_reloadDuration) {
        m_reloadTimer += Time::Delta();
        m_pbReloadIndicator->SetFillAmount(Clamp01(m_reloadTimer / m_reloadDuration));
    } else if (m_reloadTimeOffset > 0) {
        m_reloadTimeOffset -= Time::Delta();
    } else {
        StopReloadingWeaponProgress();
    }
}

// The fill is reset in both directions, so a ring that is shown again starts empty.
void WeaponSlotButton::EnableReloadIndicator(bool enable) {
    m_goReloadIndicator->SetActive(enable);
    ShowBackground(*m_bg, m_looks, enable);
    m_pbReloadIndicator->SetFillAmount(0);
}

void WeaponSlotButton::SetColorsSlot(const ItemConfig& item) {
    if (const auto* weapon = item.As<WeaponConfig>())
        m_looks = ApplySlotColors(weapon->slotCategory, *m_bg, *m_frame);
}

void WeaponSlotButton::OnPointerDown(const PointerData& pointer) {
    ButtonVirtual::OnPointerDown(pointer);
    ICharacterHandler* character = LocalHandler();
    if (!character || character->Stats().IsDead() || character->Skydiving().IsSkydiving())
        return;
    // Building mode is left first, then the slot is requested. The result of leaving isn't
    // checked, so the request is made either way.
    if (character->BuildingMode.Value()) {
        if (IBuildingSystemManager* building = character->BuildingSystemManager())
            building->TryEnableBuildingMode(false);
    }
    character->InventorySlots().TrySetActiveSlotOfIndex(m_indexSlot);
}

void WeaponSlotButton::OnSwap() {
    if (ItemDataInStorage* item = m_itemData.Get())
        OnSwappedEvent(*item);
}

void KitSlotButton::Describe(Fields& fields) {
    ButtonVirtual::Describe(fields);
    fields.Required("bg", m_bg);
    fields.Required("frame", m_frame);
    fields.Required("itemIcon", m_itemIcon);
    fields.Required("txtAmountInfo", m_txtAmountInfo);
    fields.Required("goUseIndicator", m_goUseIndicator);
    fields.Required("pbUseIndicator", m_pbUseIndicator);
    fields.Required("swapListener", m_swapListener);
}

void KitSlotButton::OnEnable() {
    ButtonVirtual::OnEnable();
    m_swapListener->OnSwapEvent.Add(this, &KitSlotButton::OnSwap);
}

// As with the weapon button, listeners of OnSwappedEvent are lost on disable and must be added
// again.
void KitSlotButton::OnDisable() {
    ButtonVirtual::OnDisable();
    OnSwappedEvent.Clear();
    m_swapListener->OnSwapEvent.RemoveAll(this);
    UnBind();
}

std::string_view KitSlotButton::AmountText() const {
    return {m_amountText.data(), m_amountLength};
}

// Accepts med kits and armour kits; anything else is logged and leaves the button unbound. Without
// a local character the icon and colours are set, but the amount text is not refreshed and no
// events are followed.
KitSlotButton& KitSlotButton::Bind(ItemDataInStorage& item) {
    UnBind();
    EnableUseIndicator(false);
    const EEntityCategory category = item.itemConfig->entityCategory;
    if (category != EEntityCategory::MedKit && category != EEntityCategory::ArmorKit) {
        LogError("WeaponSlotButton:: EntityCategory != EEntityCategory.MedKit and EntityCategory != "
                 "EEntityCategory.ArmorKit");
        return *this;
    }
    m_itemData = &item;
    m_itemIcon->SetSprite(item.itemConfig->icon);
    if (const auto* kit = item.itemConfig->As<KitConfig>())
        m_looks = ApplySlotColors(kit->slotCategory, *m_bg, *m_frame);

    ICharacterHandler* character = LocalHandler();
    if (!character)
        return *this;
    m_character = Gameplay().LocalUserCharacterData();
    character->OnPostUpdateEvent.Add(this, &KitSlotButton::OnPostUpdate);
    character->KitsManager().OnStartUsingKitEvent.Add(this, &KitSlotButton::OnStartUsingKit);
    character->KitsManager().OnCompletedUsingKitEvent.Add(this, &KitSlotButton::OnCompletedOrForceStopUsingKit);
    character->KitsManager().OnForceStopUsingKitEvent.Add(this, &KitSlotButton::OnCompletedOrForceStopUsingKit);
    // Must be set before OnChangeItemAmount below, which picks its format by it. A category
    // without a limit gives -1.
    m_constraintItemAmount =
        character->ItemsStorage().Config().TryGetConstraintItemsAmountByCategory(category).value_or(-1);
    item.itemCounter.Count.OnChangedEvent.Add(this, &KitSlotButton::OnChangeItemAmount);
    OnChangeItemAmount(item.itemCounter.Count.Value());
    return *this;
}

// Also takes down the frame and ring of a use still being shown, because the end event will no
// longer reach this button.
void KitSlotButton::UnBind() {
    if (ItemDataInStorage* item = m_itemData.Get())
        item->itemCounter.Count.OnChangedEvent.RemoveAll(this);
    m_itemData = nullptr;
    m_useInProcessing = false;
    m_frame->Object().SetActive(false);
    EnableUseIndicator(false);
    if (ICharacterHandler* character = HandlerOf(m_character)) {
        character->OnPostUpdateEvent.RemoveAll(this);
        IKitsManager& kits = character->KitsManager();
        kits.OnStartUsingKitEvent.RemoveAll(this);
        kits.OnCompletedUsingKitEvent.RemoveAll(this);
        kits.OnForceStopUsingKitEvent.RemoveAll(this);
        // A use record lives while the kit is in use; only then can the ring still be hanging on it.
        if (m_use && kits.CurrentUsingKitData() == m_use)
            m_use->UsingProgress.OnChangedEvent.RemoveAll(this);
    }
    m_use = nullptr;
    m_character = nullptr;
}

// With 3 kits and a limit of 5 the text is "3/5"; with a limit of -1 it is 3 over an infinity
// sign.
void KitSlotButton::OnChangeItemAmount(int count) {
    if (m_constraintItemAmount < 0)
        m_amountLength = FormatInto(m_amountText, "<voffset=4>{}/</voffset><size=160%>∞</size>", count);
    else
        m_amountLength = FormatInto(m_amountText, "{}/{}", count, m_constraintItemAmount);
    m_amountLength = std::min(m_amountLength, m_amountText.size());
    m_txtAmountInfo->SetText(AmountText());
}

void KitSlotButton::OnPointerDown(const PointerData& pointer) {
    ButtonVirtual::OnPointerDown(pointer);
    TryUseKit();
}

// Polls the input on each post-update of the character. Bind admits just two categories, so
// whatever is not an armour kit here is a med kit.
void KitSlotButton::OnPostUpdate(ICharacterHandler& character) {
    if (!m_itemData)
        return;
    const InputSnapshot& input = character.InputManager().Input();
    const bool asked =
        m_itemData->itemConfig->entityCategory == EEntityCategory::ArmorKit ? input.useArmorKit : input.useMedKit;
    if (asked)
        TryUseKit();
}

// Shared by touch and key. While a kit of either kind is in use the request is dropped silently;
// the error sound is for a use that the manager refuses.
void KitSlotButton::TryUseKit() {
    ICharacterHandler* character = LocalHandler();
    if (!m_itemData || !character || character->KitsManager().CurrentUsingKitData())
        return;
    const bool used = character->KitsManager().TryUseKit(m_itemData.Get());
    Game::CoreHandle().AudioManager().PlaySound(used ? k_soundUseKit : k_soundUseKitError);
}

// Both kit buttons hear the start of each use, and the config tells them whose it is.
bool KitSlotButton::IsMyKind(const KitUsingData& use) const {
    return m_itemData && use.kitConfig == m_itemData->itemConfig;
}

void KitSlotButton::OnStartUsingKit(KitUsingData& use) {
    if (!IsMyKind(use))
        return;
    m_use = &use;
    use.UsingProgress.OnChangedEvent.Add(this, &KitSlotButton::OnChangeProcessUsingKitProgress);
    EnableUseIndicator(true);
    // EnableUseIndicator leaves the fill alone, unlike the weapon's ring, so the current progress
    // is applied here to replace what the last use left behind.
    OnChangeProcessUsingKitProgress(use.UsingProgress.Value());
    m_useInProcessing = true;
    m_frame->Object().SetActive(true);
}

void KitSlotButton::OnCompletedOrForceStopUsingKit(KitUsingData& use) {
    // The use that this button shows, even when its last kit has already left the storage.
    if (&use != m_use)
        return;
    // Unsubscribes while the record is at hand; once m_use is null, UnBind has no way back to it.
    use.UsingProgress.OnChangedEvent.RemoveAll(this);
    m_use = nullptr;
    m_useInProcessing = false;
    m_frame->Object().SetActive(false);
    EnableUseIndicator(false);
}

void KitSlotButton::OnChangeProcessUsingKitProgress(float progress) {
    m_pbUseIndicator->SetFillAmount(std::min(1.0f, progress * k_useRingLead));
}

void KitSlotButton::EnableUseIndicator(bool enable) {
    m_goUseIndicator->SetActive(enable);
    ShowBackground(*m_bg, m_looks, enable);
}

// A swipe is ignored while the kit is in use, so no drop is requested in the middle of it.
// SetUseInProcessing can raise or lower this block from outside as well.
void KitSlotButton::OnSwap() {
    if (ItemDataInStorage* item = m_itemData.Get(); item && !m_useInProcessing)
        OnSwappedEvent(*item);
}

} // namespace game
