/*
 * Runs the use of a kit from start to end. TryUseKit checks the item, empties the hands, equips
 * the model and starts a clock as long as the animation; OnUpdate runs that clock down and calls
 * Complete. Completion and interruption both finish in Stop, which acts once per use. Bind must
 * come before any use, since the handlers and the use itself go through m_character.
 */
#include "game/character/combat/items/kits_manager.h"

#include "game/character/combat/holder.h"
#include "game/character/motion/api/override_animator_controller.h"

namespace game {

void KitsManager::Bind(ICharacterHandler& character) {
    m_character = &character;
    character.Stats().OnDeathInfoEvent.Add(this, &KitsManager::Interrupt);
    character.ItemsStorage().OnPopItemEvent.Add(this, &KitsManager::OnPopItem);
    // Emptying the hands reports k_noSlot and must not interrupt, because a kit is used with empty
    // hands. Choosing a real slot does interrupt.
    character.InventorySlots().IndexOfCurrentActiveSlot.OnChangedEvent.Add(this, [this](int slot) {
        if (slot != k_noSlot)
            Interrupt();
    });
    character.BuildingMode.OnChangedEvent.Add(this, [this](bool isBuilding) {
        if (isBuilding)
            Interrupt();
    });
    ListenToAnimationEvents(character, this, &KitsManager::OnAnimEvent);
    m_cache->Bind(character);
}

// The use is interrupted before the events are cleared, so that their listeners still hear of the
// forced stop.
void KitsManager::OnDisable() {
    if (m_character)
        Interrupt();
    OnStartUsingKitEvent.Clear();
    OnCompletedUsingKitEvent.Clear();
    OnForceStopUsingKitEvent.Clear();
}

// A refusal returns before anything has changed. The item's pointer is kept in m_use for the whole
// use, not copied.
bool KitsManager::TryUseKit(ItemDataInStorage* kitItemData) {
    if (!kitItemData) {
        LogError("KitsManager::TryUseKit(arg0:ItemDataInStorage): arg0 is null");
        return false;
    }
    const KitConfig* config = kitItemData->itemConfig->As<KitConfig>();
    if (!config) {
        LogError("KitsManager::TryUseKit(arg0:ItemDataInStorage): arg0 -> EntityCategory != EEntityCategory.MedKit and "
                 "EntityCategory != EEntityCategory.ArmorKit");
        return false;
    }
    // The animation times the use, so there is no use without one.
    const AnimationData* animation = m_character->OverrideAnimator().GetAnimationData(config->useKitAnimName);
    if (!animation || !MayUse(*kitItemData))
        return false;

    // The hands are emptied before m_isInUse is set, so an interruption raised by that finds no
    // use to stop.
    EmptyHands(*m_character);
    m_isInUse = true;
    m_use.kitItemData = kitItemData;
    m_use.kitConfig = config;
    m_use.animationData = animation;
    m_use.UsingProgress.Set(0);
    m_remainingTime = animation->durationAnim;
    Equip(*config);
    m_character->Animator().OnStartUsingKit(config->useKitAnimName);
    OnStartUsingKitEvent(m_use);
    return true;
}

// An armour kit is judged by armour and any other kit by health, so a full bar refuses only its
// own kind.
bool KitsManager::MayUse(const ItemDataInStorage& item) const {
    const ICharacterStats& stats = m_character->Stats();
    const bool isArmorKit = item.itemConfig->entityCategory == EEntityCategory::ArmorKit;
    const bool isNeeded = isArmorKit ? !stats.ArmorIsFull() : !stats.HealthIsFull();
    return isNeeded && !m_isInUse && !stats.IsDead() && !m_character->Skydiving().IsSkydiving() &&
           item.itemCounter.Count.Value() > 0;
}

// A missing model does not cancel the use: the clock still runs, and the calls that go to m_kit
// skip a null one.
void KitsManager::Equip(const KitConfig& config) {
    m_kit = m_cache->TryGetKit(config);
    if (!m_kit) {
        LogError("KitsManager::TryEquipWeapon failed to get kitItem from kitsCache");
        return;
    }
    m_kit->Bind(*m_character);
    m_kit->OnEquip();
}

void KitsManager::OnUpdate() {
    if (!m_isInUse)
        return;
    m_remainingTime = std::max(m_remainingTime - Time::Delta(), 0.0f);
    // With an animation of 4 seconds and 1 second left, InverseLerp gives 0.25 and the progress is
    // 0.75.
    m_use.UsingProgress.Set(1 - InverseLerp(0, m_use.animationData->durationAnim, m_remainingTime));
    // m_isInUse is tested again so that a use stopped while the progress was being set is not
    // completed as well. The equality is exact because the clock is clamped to 0.
    if (m_isInUse && m_remainingTime == 0)
        Complete();
}

void KitsManager::OnLateUpdate() {
    if (m_kit)
        m_kit->OnLateUpdate();
}

void KitsManager::OnAnimEvent(AnimationEvents event) {
    if (m_kit)
        m_kit->OnAnimEvent(event);
}

void KitsManager::OnPopItem(ItemDataInStorage& item) {
    // A copy sees the owner's last kit go a moment before its own clock runs out, and lets the use finish.
    const bool isDropped = m_isInUse && m_remainingTime > 0 && item.itemConfig == m_use.kitConfig;
    if (isDropped && m_character->IsLocalActor())
        ForceStopUsingCurrentKit(!m_character->Stats().IsDead());
}

// The item is popped while m_isInUse is still true. OnPopItem does not take this for a drop,
// because the remaining time is 0 by now.
void KitsManager::Complete() {
    if (m_character->IsLocalActor())
        AddPoints(*m_use.kitConfig);
    if (m_use.kitItemData)
        m_character->ItemsStorage().TryPopItem(m_use.kitConfig, 1);
    Stop(OnCompletedUsingKitEvent, true);
}

void KitsManager::AddPoints(const KitConfig& config) const {
    if (config.entityCategory == EEntityCategory::ArmorKit)
        m_character->Stats().TryAddArmor(config.kitPoints, false, true);
    else
        m_character->Stats().TryAddHealth(config.kitPoints, false, true);
}

void KitsManager::ForceStopUsingCurrentKit(bool manualReturnToLatestSlotIndex) {
    Stop(OnForceStopUsingKitEvent, manualReturnToLatestSlotIndex);
}

// The flag is cleared first, so calls that come back here do nothing. ReturnToWeapon needs this:
// it activates a slot, and the slot listener calls Interrupt. m_use is left filled for the
// listeners and the animator.
void KitsManager::Stop(const Event<KitUsingData&>& announce, bool returnToWeapon) {
    if (!std::exchange(m_isInUse, false))
        return;
    if (KitItem* kit = std::exchange(m_kit, nullptr))
        kit->OnUnEquip();
    announce(m_use);
    if (returnToWeapon)
        ReturnToWeapon();
    m_character->Animator().OnCompletedUsingKit(m_use);
}

// Tries the latest active slot, then the slot of the latest raycast weapon, and falls back to slot
// 0 if that one is refused.
void KitsManager::ReturnToWeapon() const {
    ICharacterInventorySlots& slots = m_character->InventorySlots();
    if (slots.IndexOfLatestActiveSlot() != k_noSlot)
        slots.TrySetLastActiveSlot();
    else if (!slots.TrySetActiveSlotOfIndex(slots.IndexOfLatestRaycastWeaponActiveSlot()))
        slots.TrySetActiveSlotOfIndex(0);
}

} // namespace game
