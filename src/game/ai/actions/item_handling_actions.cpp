/*
 * Carries out the bot's item handling: using a med or armour kit and keeping a usable weapon in
 * hand. IH_ApplyKit talks to the rest of the bot through flags in BotMemory, which announce the
 * pause before a kit is used and the wish to spend it in cover. IH_SwitchWeapon keeps no state
 * between frames and picks a slot from what its evaluators report.
 */
#include "game/ai/actions/item_handling_actions.h"

#include "game/ai/brain/bot_ai.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory.h"
#include "game/character/core/api/character_inventory_slots.h"

namespace game {

void IH_ApplyKit::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    ICharacterHandler& character = botAI.CharacterHandler();
    m_kitsManager = &character.KitsManager();
    m_inventory = &character.Inventory();
    m_memory = &botAI.Memory();
}

void IH_ApplyKit::InitInternal() {
    m_inertiaTime = 0;
    // A draw of 0.05 uses the kit without a pause; a draw of 0.6 asks for cover and then picks a
    // delay between 3.65 and 6.
    m_memory->CaseTryGoToCoverUntilUseKit = Rng().Value() > k_useAtOnceChance;
    if (!m_memory->CaseTryGoToCoverUntilUseKit)
        return;
    m_memory->CaseStartedDelayBeforeUseKit = true;
    m_inertiaTime = Rng().Range(k_minDelayBeforeUse, k_maxDelayBeforeUse);
}

void IH_ApplyKit::ExecuteInternal(float) {
    // Cleared before the kit is looked up, so the announced pause ends even when no kit is found.
    m_memory->CaseStartedDelayBeforeUseKit = false;
    ItemDataInStorage* kit = m_inventory->TryGetKitItemDataInStorage(m_medKit);
    // The counters below rise only for a kit that was really accepted, not for each attempt.
    if (!kit || !m_kitsManager->TryUseKit(kit))
        return;
    if (m_medKit)
        m_memory->IncrementUsedMedKitCounter();
    else
        m_memory->IncrementUsedArmorKitCounter();
}

// Both flags are cleared here too, so an interrupted pause doesn't leave the bot heading for
// cover.
void IH_ApplyKit::OnExitToActionInternal(IActionBase*) {
    m_memory->CaseStartedDelayBeforeUseKit = false;
    m_memory->CaseTryGoToCoverUntilUseKit = false;
}

void IH_SwitchWeapon::Setup(BotAI& botAI, PropertyStorage& currentState) {
    ActionBase::Setup(botAI, currentState);
    m_currentWeaponIsMelee.Setup(botAI);
    m_currentWeaponIsFirearm.Setup(botAI);
    m_existsFirearmWithAmmo.Setup(botAI);
    m_currentFirearmHasAmmo.Setup(botAI);
    m_currentFirearmHasAmmoInClip.Setup(botAI);
    m_inventory = &botAI.CharacterHandler().Inventory();
}

void IH_SwitchWeapon::ExecuteInternal(float) {
    ICharacterInventorySlots& slots = m_inventory->Slots();
    const bool existsFirearmWithAmmo = m_existsFirearmWithAmmo.Evaluate();
    // There is no return after this switch: the firearm checks below run in the same frame on
    // whatever is then in hand.
    if (existsFirearmWithAmmo && m_currentWeaponIsMelee.Evaluate()) {
        if (const std::optional<int> slot = m_inventory->TryGetSlotFirearmWeaponWithExistsAmmo(false))
            slots.TrySetActiveSlotOfIndex(*slot);
    }
    if (!m_currentWeaponIsFirearm.Evaluate())
        return;
    if (!existsFirearmWithAmmo) {
        slots.TrySetActiveSlotOfIndex(0);
        return;
    }
    // Rounds reported by either evaluator, the clip one or the other, are enough to keep the
    // current firearm.
    if (m_currentFirearmHasAmmo.Evaluate() || m_currentFirearmHasAmmoInClip.Evaluate())
        return;
    if (const std::optional<int> slot = m_inventory->TryGetSlotFirearmWeaponWithExistsAmmo(false))
        slots.TrySetActiveSlotOfIndex(*slot);
}

} // namespace game
