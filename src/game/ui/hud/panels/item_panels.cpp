/*
 * Drives three in-match panels: the offer to swap the latest firearm for one underfoot, the
 * question whether to drop an item, and the line that announces a reward. The swap panel mirrors
 * observable values of the local character, subscribing when enabled and unsubscribing when
 * disabled, and a tap or key ends in the pickup's own replace call. The drop dialog holds one item
 * between Activate and its answer, and reports each opening and closing through OnActiveEvent. The
 * reward line runs as a single sequence that each new reward cancels and restarts.
 */
#include "game/ui/hud/panels/item_panels.h"

#include "game/app/api/audio_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/data/api/item_config.h"
#include "game/data/api/items_storage.h"
#include "game/match/shortcuts.h"
#include "game/meta/api/leagues_system.h"
#include "game/world/api/item_pickup.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

/// The local character while it is in the match, alive or not.
ICharacterHandler* LocalInMatch() {
    if (!Game::HasCoreHandle())
        return nullptr;
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    // A dead character still passes, so the FrameStep methods and OnBtnYes test Stats().IsDead()
    // on top of this.
    return local && local->characterHandler && !local->isLeftFromActiveMatch ? local->characterHandler.Get() : nullptr;
}

void PlayUiSound(std::string_view name) {
    // The sound names are optional fields, and an empty one means the panel appears silently.
    if (!name.empty())
        Game::CoreHandle().AudioManager().PlaySound(name);
}

} // namespace

void ChangeWeaponPresenter::Describe(Fields& fields) {
    fields.Required("goRoot", m_goRoot);
    fields.Required("goAllowed", m_goAllowed);
    fields.Required("goDenied", m_goDenied);
    fields.Required("hitBox", m_hitBox);
    fields.Required("currentWeaponImage", m_currentWeaponImage);
    fields.Required("newWeaponImage", m_newWeaponImage);
    fields.Optional("onShowSound", m_onShowSound);
}

void ChangeWeaponPresenter::OnEnable() {
    CharacterData* local = Game::HasCoreHandle() ? Gameplay().LocalUserCharacterData() : nullptr;
    if (!local || !local->characterHandler) {
        LogError("ChangeWeaponPresenter::OnEnable() userCharacterData == null or userCharacterData.CharacterHandler == "
                 "null");
        return;
    }
    // Set before the handlers below are called, because they read the character through
    // m_character. OnDisable unsubscribes through it too, and so reaches the character subscribed
    // to here even if the local one has changed since.
    m_character = local;
    ICharacterHandler& character = *local->characterHandler;
    character.ItemsStorage().SubstitutiveItemPickupData.OnChangedEvent.Add(
        this, &ChangeWeaponPresenter::OnChangeSubstitutiveItemPuckupData);
    character.BuildingMode.OnChangedEvent.Add(this, &ChangeWeaponPresenter::OnChangeDistractionMode);
    // The latest firearm slot changes only as the active slot does.
    character.InventorySlots().IndexOfCurrentActiveSlot.OnChangedEvent.Add(this, [this](int) {
        if (const CharacterData* data = m_character.Get(); data && data->characterHandler)
            OnChangeIndexOfLatestRaycastWeaponActiveSlot(
                data->characterHandler->InventorySlots().IndexOfLatestRaycastWeaponActiveSlot());
    });
    // The events report changes only, so the values already in force are applied by hand. Without
    // this, an offer made before the panel was enabled would show stale icons.
    OnChangeIndexOfLatestRaycastWeaponActiveSlot(character.InventorySlots().IndexOfLatestRaycastWeaponActiveSlot());
    OnChangeDistractionMode(character.BuildingMode.Value());
    OnChangeSubstitutiveItemPuckupData(character.ItemsStorage().SubstitutiveItemPickupData.Value());
}

void ChangeWeaponPresenter::OnDisable() {
    if (CharacterData* local = m_character.Get(); local && local->characterHandler) {
        ICharacterHandler& character = *local->characterHandler;
        character.ItemsStorage().SubstitutiveItemPickupData.OnChangedEvent.RemoveAll(this);
        character.BuildingMode.OnChangedEvent.RemoveAll(this);
        character.InventorySlots().IndexOfCurrentActiveSlot.OnChangedEvent.RemoveAll(this);
    }
    m_character = nullptr;
}

// Keeps the present icon when there is nothing to replace it with: a negative index, one past the
// end or an empty slot. With three slots, index 1 shows the icon of slots[1], while index 3 fails
// the size test.
void ChangeWeaponPresenter::OnChangeIndexOfLatestRaycastWeaponActiveSlot(int index) {
    const CharacterData* local = m_character.Get();
    if (index < 0 || !local || !local->characterHandler)
        return;
    const auto& slots = local->characterHandler->InventorySlots().SlotsItems();
    if (static_cast<std::size_t>(index) < slots.size() && slots[index])
        m_currentWeaponImage->SetSprite(slots[index]->itemConfig->icon);
}

// While building, the root is hidden and the hit box lets pointers through to whatever lies
// beneath. Hiding the root also mutes the replace key, since FrameStep returns early when it is
// inactive.
void ChangeWeaponPresenter::OnChangeDistractionMode(bool building) {
    m_hitBox->SetBlocksPointer(!building);
    m_goRoot->SetActive(!building);
}

void ChangeWeaponPresenter::OnChangeSubstitutiveItemPuckupData(const std::optional<SubstitutiveItemPickupData>& offer) {
    // A withdrawn offer changes nothing here: the last icons and marks stay set, and no sound
    // plays.
    if (!offer || !offer->itemPickup)
        return;
    m_goAllowed->SetActive(offer->allowedReplace);
    m_goDenied->SetActive(!offer->allowedReplace);
    if (const ItemConfig* item = offer->itemPickup->ItemConfig())
        m_newWeaponImage->SetSprite(item->icon);
    if (const CharacterData* local = m_character.Get(); local && local->characterHandler)
        OnChangeIndexOfLatestRaycastWeaponActiveSlot(
            local->characterHandler->InventorySlots().IndexOfLatestRaycastWeaponActiveSlot());
    PlayUiSound(m_onShowSound);
}

void ChangeWeaponPresenter::TryReplace() {
    ICharacterHandler* character = LocalInMatch();
    if (!character)
        return;
    const std::optional<SubstitutiveItemPickupData>& offer =
        character->ItemsStorage().SubstitutiveItemPickupData.Value();
    // The offer is read afresh at the moment of the tap or key, so one that was withdrawn, is
    // denied or is marked as already existing is ignored.
    if (offer && offer->itemPickup && offer->allowedReplace && !offer->isAlreadyExists)
        offer->itemPickup->OnApplyReplaceItem(*character);
}

void ChangeWeaponPresenter::OnPointerClick(const PointerData&) {
    TryReplace();
}

void ChangeWeaponPresenter::FrameStep() {
    if (!m_goRoot->IsActiveSelf())
        return;
    ICharacterHandler* character = LocalInMatch();
    if (character && !character->Stats().IsDead() && character->InputManager().Input().replaceItem)
        TryReplace();
}

void DropItemPresenter::Describe(Fields& fields) {
    fields.Required("goRoot", m_goRoot);
    fields.Required("btnNo", m_btnNo);
    fields.Required("btnYes", m_btnYes);
    fields.Required("itemToDropImage", m_itemToDropImage);
    fields.Optional("onShowSound", m_onShowSound);
}

void DropItemPresenter::OnStart() {
    m_btnNo->OnClickEvent.Add(this, &DropItemPresenter::OnBtnNo);
    m_btnYes->OnClickEvent.Add(this, &DropItemPresenter::OnBtnYes);
}

bool DropItemPresenter::IsActive() const {
    // Both halves count: Deactivate(false) hides the root but keeps the item, and the dialog must
    // already read as closed then.
    return m_goRoot->IsActiveSelf() && m_itemDataInStorage;
}

// The item and the root are set before OnActiveEvent fires, so a listener that asks IsActive()
// gets true. HUDScreen relies on this to keep the swap offer hidden while the question is open.
void DropItemPresenter::Activate(ItemDataInStorage& item) {
    PlayUiSound(m_onShowSound);
    m_itemDataInStorage = &item;
    m_itemToDropImage->SetSprite(item.itemConfig->icon);
    m_goRoot->SetActive(true);
    OnActiveEvent(true);
}

// The root is hidden before the event, so listeners already see IsActive() as false. Passing false
// for resetItemData keeps the item for the caller, as OnBtnYes needs.
void DropItemPresenter::Deactivate(bool resetItemData) {
    if (resetItemData)
        m_itemDataInStorage = nullptr;
    m_goRoot->SetActive(false);
    OnActiveEvent(false);
}

void DropItemPresenter::OnDisable() {
    // Closing comes before clearing, so that listeners still hear the final false. Afterwards both
    // events are empty, and whoever wants them must subscribe again.
    Deactivate(true);
    OnActiveEvent.Clear();
    OnRequestDropItemFromSlotByIdEvent.Clear();
}

void DropItemPresenter::OnBtnYes() {
    // The dialog closes first with its item kept, then the item is moved to a local and the member
    // is emptied. Anything that reacts to the drop therefore finds the dialog closed and holding
    // nothing.
    Deactivate(false);
    ICharacterHandler* character = LocalInMatch();
    ItemDataInStorage* item = m_itemDataInStorage.Get();
    m_itemDataInStorage = nullptr;
    if (character && item && !character->Stats().IsDead())
        character->Inventory().ManualDropItem(*item);
}

void DropItemPresenter::FrameStep() {
    if (!m_goRoot->IsActiveSelf())
        return;
    ICharacterHandler* character = LocalInMatch();
    if (!character)
        return;
    if (character->Stats().IsDead()) {
        // Death cancels the question, and the item is forgotten rather than dropped.
        if (IsActive())
            Deactivate(true);
        return;
    }
    const InputSnapshot& input = character->InputManager().Input();
    // Confirming wins when both keys arrive in the same frame.
    if (input.confirmDropItem)
        OnBtnYes();
    else if (input.cancelDropItem)
        Deactivate(true);
}

void InGameRewardDisplay::Describe(Fields& fields) {
    fields.Required("txtRewardInfo", m_txtRewardInfo);
    fields.Optional("showingFadeInDuration", m_showingFadeInDuration);
    fields.Optional("showingDuration", m_showingDuration);
    fields.Optional("showingFadeOutDuration", m_showingFadeOutDuration);
}

void InGameRewardDisplay::OnEnable() {
    StopShowRewardingProcessing();
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<ILeaguesSystem>())
        WhileEnabled(Game::CoreHandle().LeaguesSystem().OnExpirienceEvent, &InGameRewardDisplay::ShowRewarding);
}

void InGameRewardDisplay::OnDisable() {
    StopShowRewardingProcessing();
}

void InGameRewardDisplay::ShowRewarding(std::string_view, EResourceType rewardResource, int rewardAmount) {
    // Any resource other than XP is worded as coins, so 15 of one reads "+ 15 COINS".
    m_txtRewardInfo->SetPlainText(
        fmt::format("+ {} {}", rewardAmount, rewardResource == EResourceType::XP ? "XP" : "COINS"));
    // Stopping first ends a running fade, so two sequences never write the alpha of the same
    // label.
    StopShowRewardingProcessing();
    m_showRewardingRoutine = Start(ShowRewardingProcess());
}

void InGameRewardDisplay::StopShowRewardingProcessing() {
    m_txtRewardInfo->SetAlpha(0);
    m_txtRewardInfo->Object().SetActive(false);
    m_showRewardingRoutine.Stop();
    m_showRewardingRoutine = {};
}

bool InGameRewardDisplay::IsShowing() const {
    // The alpha has to be tested too, because a sequence that runs to its end leaves the label
    // active at alpha 0.
    return m_txtRewardInfo->Object().IsActiveSelf() && m_txtRewardInfo->GetColor().a > 0;
}

Sequence InGameRewardDisplay::ShowRewardingProcess() {
    m_txtRewardInfo->Object().SetActive(true);
    // The alpha is the share of the duration passed: with 0.1 s and frames of 0.02 s it goes 0.2,
    // 0.4 and so on up to 1. A duration of zero skips the loop, and with it the division.
    for (float t = 0; t < m_showingFadeInDuration;) {
        t = std::min(t + Time::Delta(), m_showingFadeInDuration);
        m_txtRewardInfo->SetAlpha(t / m_showingFadeInDuration);
        co_await NextFrame();
    }
    m_txtRewardInfo->SetAlpha(1);
    for (float t = m_showingDuration; t > 0;) {
        t = std::max(t - Time::Delta(), 0.0f);
        co_await NextFrame();
    }
    // Counts down, so the same division now falls from 1 to 0: with 0.2 s in all and 0.05 s left,
    // the alpha is 0.25.
    for (float t = m_showingFadeOutDuration; t > 0;) {
        t = std::max(t - Time::Delta(), 0.0f);
        m_txtRewardInfo->SetAlpha(t / m_showingFadeOutDuration);
        co_await NextFrame();
    }
    m_txtRewardInfo->SetAlpha(0);
    m_showRewardingRoutine = {};
}

} // namespace game
