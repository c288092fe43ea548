#pragma once

#include "game/ai/actions/loot_actions.h"

namespace game {

/// Runs from one point of interest to the next; with the limit on it runs to one to three of them, then asks for rest.
class PatrolAction final : public ActionBase {
public:
    static constexpr float c_timerDurSetDest = 0.5f;
    static constexpr float k_randomDestinationRange = 30;

    explicit PatrolAction(bool limitPoints) : m_limitPoints(limitPoints) {}
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    int PointsLeft() const { return m_pointsLeft; }

protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    bool m_limitPoints;
    int m_pointsLeft = 0;
    SprintToDestination m_walk{c_timerDurSetDest};
};

/// A rest of one to two seconds after a patrol.
class WaitAction final : public ActionBase {
protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase*) override {}
};

/// Goes to look at a place for a reason: a shot or a step heard, a hit taken, an enemy last seen there, a box heard.
class MoveAndInspectLocationAction final : public ActionBase {
public:
    enum class InspectMotivationType : int32_t {
        Sound = 0,
        Damage = 1,
        InspectLatestEnemyPosition = 2,
        InspectLootBoxSound = 3
    };
    static constexpr float c_timerDurSetDest = 0.5f;
    static constexpr Vector3 k_targetOffset{0, 1.25f, 0};

    explicit MoveAndInspectLocationAction(InspectMotivationType motivation) : m_motivation(motivation) {}
    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    InspectMotivationType Motivation() const { return m_motivation; }
    const LootBoxReservation& Reservation() const { return m_reservation; }

protected:
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    void SetDestinationByMotivation();
    void FollowLatestEnemy();

    InspectMotivationType m_motivation;
    LayerMask m_environmentLayerMask{};
    LootBoxReservation m_reservation;
    SprintToDestination m_walk{c_timerDurSetDest};
};

/// Walks about the drop platform before the jump, and now and then shows an emotion or a sticker.
class SkydivePlarformPatrolAction final : public ActionBase {
public:
    static constexpr float c_timerDurSetDest = 0.5f;

    void Setup(BotAI& botAI, PropertyStorage& currentState) override;
    float StickerOrEmotionDelay() const { return m_stickerOrEmotionDelay; }

protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;

private:
    void PlatformPatrol(float deltaTime);
    void ShowStickerOrEmotion();

    float m_stickerOrEmotionDelay = 0;
    float m_timerSetDest = 0;
};

/// From the jump to the landing: the flight steers to the landing point of the bot's own index.
class SkydiveFlyAction final : public ActionBase {
public:
    static constexpr float k_finalPointSearchRange = 2;

    void Setup(BotAI& botAI, PropertyStorage& currentState) override;

protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;
};

/// Looks about at random points on the horizon, waiting for the look to come round to each.
class LookAroundAction final : public ActionBase {
protected:
    void InitInternal() override;
    void ExecuteInternal(float deltaTime) override;
    void OnExitToActionInternal(IActionBase* next) override;
};

} // namespace game
