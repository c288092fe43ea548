/*
 * Answers yes-or-no questions about a bot and its match. Setup binds an evaluator to the parts of
 * the bot it reads, such as memory, stats or inventory, and Evaluate then reads their present
 * values through those pointers without a null check, so Setup must come first. Composite
 * evaluators own inner ones, pass Setup on to them and combine their answers into larger
 * decisions, such as whether to switch weapon or go gathering.
 */
#include "game/ai/planner/evaluators.h"

#include "game/ai/brain/bot_ai.h"
#include "game/ai/combat/cover.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/weapon_item.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_inventory.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/match/shortcuts.h"

namespace game {

namespace {

// Takes a distance already squared, because the limit is squared too. A distance exactly at the
// limit counts as near.
bool IsNear(float sqrDistance) {
    return sqrDistance <= BotMemory::k_nearSqrDistance;
}

} // namespace

void EvaluatorOfMemory::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_memory = &botAI.Memory();
}

bool EvaluatorHasNearestEnemy::Evaluate() const {
    if (!Memory().ExistsDetectedNearestEnemy())
        return false;
    if (!m_checkOnlyUsers)
        return true;
    // From here on, only a character whose BotMode is Off counts.
    VisualDetectedEntity* enemy = nullptr;
    if (!Memory().TryGetDetectedEnemy(enemy) || !enemy)
        return false;
    // The cast gives null for an empty entity or one of another kind, and IsAvailable rules out
    // the dead, so the handler is read only for a living character.
    const auto* character = dynamic_cast<const EnemyDetectableEntity*>(enemy->entity.Get());
    return character && character->IsAvailable() && character->CharacterHandler() &&
           character->CharacterHandler()->BotMode() == BotMode::Off;
}

void EvaluatorHasDetectedWeapon::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_memory = &botAI.Memory();
    m_character = &botAI.CharacterHandler();
}

bool EvaluatorHasDetectedWeapon::Evaluate() const {
    // With no empty slot a detected weapon counts as none, since there is nowhere to put it.
    return m_character->InventorySlots().ExistEmptySlot() && m_memory->ExistsDetectedWeapon();
}

void EvaluatorHasDetectedKit::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_memory = &botAI.Memory();
    m_inventory = &botAI.CharacterHandler().Inventory();
}

bool EvaluatorHasDetectedKit::Evaluate() const {
    // Every category other than MedKit reads the armor kit memory, so this evaluator is meant for
    // those two categories only.
    const bool seen =
        m_kit == EEntityCategory::MedKit ? m_memory->ExistsDetectedMedKit() : m_memory->ExistsDetectedArmorKit();
    return !m_inventory->ItemByCategoryAmountIsFull(m_kit) && seen;
}

void EvaluatorHasBuildingModule::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_memory = &botAI.Memory();
    m_character = &botAI.CharacterHandler();
}

bool EvaluatorHasBuildingModule::Evaluate() const {
    // A detected module counts only while the count of live enemies of the bot's team is not zero.
    return Gameplay().GetLiveEnemyCharactersCount(m_character->Team()) != 0 && m_memory->ExistsDetectedBuildingModule();
}

void EvaluatorHasBuildingModuleForDestrUnderfoot::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_character = &botAI.CharacterHandler();
    const IGameMode* mode = RunningMode();
    // Read once here and not refreshed later. Without a running mode it is 0, so the test for
    // exactly one needed player in Evaluate fails and only live enemies count.
    m_playersNeededCount = mode ? mode->GetPlayersNeededCount() : 0;
}

bool EvaluatorHasBuildingModuleForDestrUnderfoot::Evaluate() const {
    // The bot must be standing on a built piece; in the air or on other ground the answer is
    // false, whatever the enemy count.
    if (!m_character->Movement().GroundedPiece())
        return false;
    return Gameplay().GetLiveEnemyCharactersCount(m_character->Team()) != 0 || m_playersNeededCount == 1;
}

bool EvaluatorHasExistsActualLootBoxes::Evaluate() const {
    return Gameplay().ExistsActualLootBoxes();
}

void EvaluatorHasInsideSafeArea::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_root = &botAI.Root();
}

bool EvaluatorHasInsideSafeArea::Evaluate() const {
    // The transform is kept rather than a position, so each call tests where the bot is now.
    return CoverManager::PositionInsideOnSafeArea(m_root->Position());
}

void EvaluatorAlive::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_stats = &botAI.CharacterHandler().Stats();
}

bool EvaluatorAlive::Evaluate() const {
    return !m_stats->IsDead();
}

void EvaluatorLowHealth::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_stats = &botAI.CharacterHandler().Stats();
    m_memory = &botAI.Memory();
}

bool EvaluatorLowHealth::Evaluate() const {
    // The limit itself is low: with a limit of 30, health of 30 passes and 31 does not. It is
    // fetched on each call, so a change in the memory takes effect at once.
    return m_stats->Health() <= static_cast<float>(m_memory->GetLowHealthValue());
}

void EvaluatorLowArmor::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_stats = &botAI.CharacterHandler().Stats();
    m_memory = &botAI.Memory();
}

bool EvaluatorLowArmor::Evaluate() const {
    // Inclusive as well, so a bot with no armor at all is low even when the limit is 0.
    return m_stats->Armor() <= static_cast<float>(m_memory->GetLowArmorValue());
}

void EvaluatorSkydiveStage::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_skydiving = &botAI.CharacterHandler().Skydiving();
}

bool EvaluatorSkydiveWaitStage::Evaluate() const {
    // The plain opposite of the active stage: it does not by itself tell a bot that has yet to
    // dive from one that has finished.
    return !Skydiving().IsSkydiving();
}

bool EvaluatorSkydiveActiveStage::Evaluate() const {
    return Skydiving().IsSkydiving();
}

bool EvaluatorSkydiveCompletedStage::Evaluate() const {
    return Skydiving().SkydiveCompleted();
}

void Evaluator_IH_ActiveProcessKit::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_kits = &botAI.CharacterHandler().KitsManager();
}

bool Evaluator_IH_ActiveProcessKit::Evaluate() const {
    return m_kits->ExistEquipedKit();
}

void EvaluatorOfWeapon::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_weapons = &botAI.CharacterHandler().WeaponManager();
}

bool Evaluator_IH_CurrentWeaponIsFirearm::Evaluate() const {
    return Weapons().ExistEquipedWeapon() && Weapons().CurrentWeaponIsFirearm();
}

bool Evaluator_IH_CurrentWeaponIsMelee::Evaluate() const {
    return Weapons().ExistEquipedWeapon() && Weapons().CurrentWeaponIsMelee();
}

bool Evaluator_IH_CurrentFirearmWeaponLoaded::Evaluate() const {
    const IWeaponRaycastItem* firearm = Weapons().CurrentWeaponFirearm();
    // Without a firearm in hand both this and the loading check are false, so a false answer does
    // not prove that a firearm is empty.
    return firearm && firearm->IsLoaded();
}

bool Evaluator_IH_CurrentFirearmWeaponLoading::Evaluate() const {
    const IWeaponRaycastItem* firearm = Weapons().CurrentWeaponFirearm();
    return firearm && firearm->IsReloading();
}

bool Evaluator_IH_CurrentFirearmWeaponAmmoExists::Evaluate() const {
    const IWeaponRaycastItem* firearm = Weapons().CurrentWeaponFirearm();
    if (!firearm)
        return false;
    // With an empty clip and spare rounds in the inventory this is true, unless m_checkOnlyInClip
    // is set, which makes the clip alone decide.
    return firearm->ExistsAmmoInClip() || (!m_checkOnlyInClip && firearm->ExistsAmmoInInventory());
}

bool Evaluator_IH_ExistsCurrentFirearmWeaponAmmoInInventory::Evaluate() const {
    const IWeaponRaycastItem* firearm = Weapons().CurrentWeaponFirearm();
    // Looks at the spare rounds only: a full clip with nothing in the inventory gives false.
    return Weapons().ExistEquipedWeapon() && firearm && firearm->ExistsAmmoInInventory();
}

void EvaluatorOfInventory::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    m_inventory = &botAI.CharacterHandler().Inventory();
}

bool Evaluator_IH_ExistsFirearmWeaponInInventory::Evaluate() const {
    return Inventory().ExistsFirearmWeapon();
}

bool Evaluator_IH_ExistsFirearmWeaponInInventoryWithAmmo::Evaluate() const {
    return Inventory().TryGetSlotFirearmWeaponWithExistsAmmo(false).has_value();
}

bool Evaluator_IH_ExistsItemByCategoryInInventory::Evaluate() const {
    return Inventory().ExistsItemByCategory(m_category);
}

bool Evaluator_IH_FullItemByCategoryInInventory::Evaluate() const {
    // Weapons take up slots instead of counting towards an amount, so being full means that no
    // slot is empty.
    if (m_category == EEntityCategory::Weapon)
        return !Inventory().Slots().ExistEmptySlot();
    return Inventory().ItemByCategoryAmountIsFull(m_category);
}

void EvaluatorComposite::Setup(BotAI& botAI) {
    EvaluatorProperty::Setup(botAI);
    // The inner evaluators hold their own pointers and must be bound before the outer one asks
    // them anything.
    for (const std::unique_ptr<IEvaluator>& inner : m_inner)
        inner->Setup(botAI);
}

Evaluator_IH_NeedUseMedKit::Evaluator_IH_NeedUseMedKit()
    : m_lowHealth(Make<EvaluatorLowHealth>()),
      m_carried(Make<Evaluator_IH_ExistsItemByCategoryInInventory>(EEntityCategory::MedKit)) {}

Evaluator_IH_NeedUseArmorKit::Evaluator_IH_NeedUseArmorKit()
    : m_lowArmor(Make<EvaluatorLowArmor>()),
      m_carried(Make<Evaluator_IH_ExistsItemByCategoryInInventory>(EEntityCategory::ArmorKit)) {}

Evaluator_IH_NeedSwitchWeapon::Evaluator_IH_NeedSwitchWeapon()
    : m_firearmWithAmmo(Make<Evaluator_IH_ExistsFirearmWeaponInInventoryWithAmmo>()),
      m_ammoExists(Make<Evaluator_IH_CurrentFirearmWeaponAmmoExists>(false)) {}

void Evaluator_IH_NeedSwitchWeapon::Setup(BotAI& botAI) {
    // An override has to call the composite's version, or the inner evaluators would stay unbound.
    EvaluatorComposite::Setup(botAI);
    m_weapons = &botAI.CharacterHandler().WeaponManager();
}

// With a melee weapon in hand, switching needs a carried firearm with ammo. With a firearm in
// hand, it needs that firearm to be out of rounds in both clip and inventory, whatever else is
// carried. With neither, there is no switch.
bool Evaluator_IH_NeedSwitchWeapon::Evaluate() const {
    if (m_weapons->CurrentWeaponIsMelee())
        return m_firearmWithAmmo.Evaluate();
    if (m_weapons->CurrentWeaponIsFirearm())
        return !m_ammoExists.Evaluate();
    return false;
}

// The true given to the enemy check narrows it to characters whose BotMode is Off, so other
// enemies do not stop the gathering.
EvaluatorDetectedItemToGather::EvaluatorDetectedItemToGather(bool freeTravelingState)
    : m_freeTravelingState(freeTravelingState),
      m_nearestUser(Make<EvaluatorHasNearestEnemy>(true)),
      m_lootBoxSeen(Make<EvaluatorHasDetectedLootBoxVisual>()),
      m_lootBoxHeard(Make<EvaluatorHasDetectedLootBoxSound>()),
      m_weaponSeen(Make<EvaluatorHasDetectedWeapon>()),
      m_ammoSeen(Make<EvaluatorHasDetectedAmmo>()),
      m_medKitSeen(Make<EvaluatorHasDetectedMedKit>()),
      m_armorKitSeen(Make<EvaluatorHasDetectedArmorKit>()),
      m_weaponsFull(Make<Evaluator_IH_FullItemByCategoryInInventory>(EEntityCategory::Weapon)),
      m_medKitsFull(Make<Evaluator_IH_FullItemByCategoryInInventory>(EEntityCategory::MedKit)),
      m_armorKitsFull(Make<Evaluator_IH_FullItemByCategoryInInventory>(EEntityCategory::ArmorKit)),
      m_firearmCarried(Make<Evaluator_IH_ExistsFirearmWeaponInInventory>()),
      m_medKitCarried(Make<Evaluator_IH_ExistsItemByCategoryInInventory>(EEntityCategory::MedKit)),
      m_armorKitCarried(Make<Evaluator_IH_ExistsItemByCategoryInInventory>(EEntityCategory::ArmorKit)) {}

void EvaluatorDetectedItemToGather::Setup(BotAI& botAI) {
    EvaluatorComposite::Setup(botAI);
    m_memory = &botAI.Memory();
}

bool EvaluatorDetectedItemToGather::Evaluate() const {
    // Such an enemy overrides all loot, however close or badly needed it is.
    if (m_nearestUser.Evaluate())
        return false;
    const bool weapon = m_weaponSeen.Evaluate();
    const bool ammo = m_ammoSeen.Evaluate();
    const bool medKit = m_medKitSeen.Evaluate();
    const bool armorKit = m_armorKitSeen.Evaluate();
    const bool lootBoxSeen = m_lootBoxSeen.Evaluate();
    const bool lootBoxHeard = m_lootBoxHeard.Evaluate();
    const bool weaponsFull = m_weaponsFull.Evaluate();
    const bool armed = m_firearmCarried.Evaluate();

    // A bot that carries a firearm and is not travelling freely goes only for something near. An
    // unarmed or freely travelling one skips this test, so distance does not matter to it.
    if (armed && !m_freeTravelingState) {
        VisualDetectedEntity* seen = nullptr;
        LootBoxSoundDetectedSource* heard = nullptr;
        // The variable is shared by the lookups below, so each distance must be read right after
        // its own lookup, in the same chain. A lookup that succeeds must also have set the
        // pointer, as it is used unchecked.
        const bool medNear = medKit && m_memory->TryGetDetectedMedKit(seen) && IsNear(seen->sqrDistance);
        const bool armorNear = armorKit && m_memory->TryGetDetectedArmorKit(seen) && IsNear(seen->sqrDistance);
        const bool ammoNear = ammo && m_memory->TryGetDetectedAmmo(seen) && IsNear(seen->sqrDistance);
        // Stricter than the fullness test further down: a near kit draws the bot only if it
        // carries none of that kind. With one med kit in the bag, another one nearby is no reason
        // to go.
        const bool kitWanted = (medNear && !m_medKitCarried.Evaluate()) || (armorNear && !m_armorKitCarried.Evaluate());
        const bool weaponNear =
            !weaponsFull && weapon && m_memory->TryGetDetectedWeapon(seen) && IsNear(seen->sqrDistance);
        const bool lootBoxSeenNear =
            lootBoxSeen && m_memory->TryGetDetectedLootBoxVisual(seen) && IsNear(seen->sqrDistance);
        const bool lootBoxHeardNear =
            lootBoxHeard && m_memory->TryGetDetectedLootBoxSound(heard) && IsNear(heard->sqrDistance);
        // This only lets the bot through to the general test below. A weapon seen far off with
        // nothing wanted nearby ends here with false.
        if (!weaponNear && !kitWanted && !ammoNear && !lootBoxSeenNear && !lootBoxHeardNear)
            return false;
    }

    const bool medKitsFull = m_medKitsFull.Evaluate();
    const bool armorKitsFull = m_armorKitsFull.Evaluate();
    // A fully stocked bot gathers nothing, not even ammo or a loot box.
    if (weaponsFull && medKitsFull && armorKitsFull)
        return false;
    // Loot boxes and ammo count whatever the bot carries, while weapons and kits need room. With
    // full weapon slots but room for kits, a lone detected weapon gives false, and ammo beside it
    // makes the answer true.
    return lootBoxSeen || lootBoxHeard || (weapon && !weaponsFull) || (medKit && !medKitsFull) ||
           (armorKit && !armorKitsFull) || ammo;
}

} // namespace game
