#pragma once

#include "game/ai/planner/action_base.h"
#include "game/ai/planner/evaluators.h"

namespace game {

class BotMemory;
class ICharacterInventory;
class IKitsManager;

/// Holds the item-handling plan when there is nothing to do, or while a kit is in use. It never does any work.
class IH_WaitAction final : public ActionBase {
protected:
    void InitInternal() override { m_inertiaTime = -1; }
    void ExecuteInternal(float) override {}
    void OnExitToActionInternal(IActionBase*) override {}
};

/// Uses a med or an armour kit: most of the time only after a pause in which the main brain takes the bot to cover.
class IH_ApplyKit final : public ActionBase {
public:
    /// Without a kit there, a bot never waits for cover at all.
    static constexpr float k_useAtOnceChance = 0.1f;
    static constexpr float k_minDelayBeforeUse = 3.65f;
    static constexpr float k_maxDelayBeforeUse = 6.0f;

    explicit IH_ApplyKit(bool medKit) : m_medKit(medKit) {}

    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    bool IsMedKit() const { return m_medKit; }

protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    bool m_medKit;
    IKitsManager* m_kitsManager = nullptr;
    ICharacterInventory* m_inventory = nullptr;
    BotMemory* m_memory = nullptr;
};

/// Keeps a firearm with ammunition in hand: from melee to a loaded firearm, from an empty firearm to another one, and
/// back to the first slot when no firearm has any ammunition left.
class IH_SwitchWeapon final : public ActionBase {
public:
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;

protected:
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase*) override {}

private:
    Evaluator_IH_CurrentWeaponIsMelee m_currentWeaponIsMelee;
    Evaluator_IH_CurrentWeaponIsFirearm m_currentWeaponIsFirearm;
    Evaluator_IH_ExistsFirearmWeaponInInventoryWithAmmo m_existsFirearmWithAmmo;
    Evaluator_IH_CurrentFirearmWeaponAmmoExists m_currentFirearmHasAmmo{false};
    Evaluator_IH_CurrentFirearmWeaponAmmoExists m_currentFirearmHasAmmoInClip{true};
    ICharacterInventory* m_inventory = nullptr;
};

} // namespace game
