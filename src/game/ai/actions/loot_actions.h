#pragma once

#include "game/ai/actions/combat_actions.h"

namespace game {

class LootBox;

/// The box that one action of a bot makes for, listed in the match's reservations while it holds it. A box that another
/// bot claimed first is held without a claim of its own, and letting go ends only this bot's own claim.
class LootBoxReservation {
public:
    void Setup(ICharacterHandler& owner) { m_owner = &owner; }
    void Reserve(LootBox* box);
    void Release();
    LootBox* Held() const { return m_held.Get(); }

private:
    ICharacterHandler* m_owner = nullptr;
    Ref<LootBox> m_held;
};

/// Walks up to a seen item of one kind, looking at it; picking it up is the character's own business.
class GatherItemAction final : public ActionBase {
public:
    enum class TargetItemType : int32_t { Weapon = 0, Ammo = 1, MedKit = 2, ArmorKit = 3 };
    static constexpr float c_timerDurSetDest = 0.5f;

    explicit GatherItemAction(TargetItemType target) : m_target(target) {}
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    TargetItemType Target() const { return m_target; }

protected:
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    bool TryGetTarget(VisualDetectedEntity*& found) const;

    TargetItemType m_target;
    SprintToDestination m_walk{c_timerDurSetDest};
};

/// Walks to a seen loot box, holding a reservation on it, and opens it once there.
class OpenLootBoxAction final : public ActionBase {
public:
    /// 1.85 m.
    static constexpr float k_openSqrDistance = 3.4225f;

    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    const LootBoxReservation& Reservation() const { return m_reservation; }

protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    void ProcessLootBox(LootBox& box);

    LootBoxReservation m_reservation;
    DestroyBuildingModuleSubAction m_destroySubAction;
};

/// The pause after a box opens while its items fall: a look around from the box's front, then three side steps.
class WaitSpawnItemsFromLootBoxAction final : public ActionBase {
public:
    static constexpr int k_sideSteps = 3;
    static constexpr float k_sideStepLength = 0.8f;

    int SideStepsLeft() const { return m_sideStepsLeft; }

protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    Vector3 SightPoint() const;
    Vector3 SideStepDestination() const;

    bool m_aligned = false;
    int m_sideStepsLeft = 0;
    bool m_positiveSide = false;
};

} // namespace game
