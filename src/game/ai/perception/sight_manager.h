#pragma once

#include "game/ai/api/ai_configs.h"

namespace game {

class IAINavigation;
class ICharacterCamera;
class ICharacterHandler;

/// Where a bot looks, turned into this frame's look input the way a player's hand would give it: along its path, at a
/// point, or after a transform. The input fades in after every change of target, and a return to the path first waits.
class SightManager {
public:
    enum class Mode : std::uint8_t { Defaul_LookToPath, LookToTargetPos, LookToTargetTransform };

    static constexpr Vector3 k_vOffset{0, 1.2f, 0};
    static constexpr float k_delayDurSwitchToDefaultMode = 1.0f;
    static constexpr float k_durInterToNewPos = 0.5f;

    SightManager(ICharacterHandler& character, const IAINavigation* navigation,
                 const AiDifficultyPresset& difficultyPresset);

    void SetDefaultMode(bool forceTransition);
    void SetPosMode(Vector3 point);
    void SetTransformMode(Transform& target, bool forceTransition, bool combatMode, bool disableWaitingAxisX);
    bool SwitchingCompletedToDefaultMode(float deltaTime);
    float IncrementAndGetInfluenceFactor(float deltaTime);
    Vector3 GetCurrentTargetPos();
    Vector3 GetLookToPathPos() const;
    static float CompensationDeltaForMovementTarget(Vector3 eyePoint, Vector3 targetPoint, float rotation);
    Vector2 CalculateDeltaAngles(float deltaTime);
    void OnTick(float deltaTime);

    Mode CurrentMode() const { return m_currentMode; }
    float CalculatedInputRotationX() const { return m_calculatedInputRotationX; }
    float CalculatedInputRotationY() const { return m_calculatedInputRotationY; }
    bool LookIsAlignedToTarget() const { return m_lookIsAlignedToTarget; }

private:
    /// How much faster the look turns toward a near target than toward a far one.
    static float CompensationFactor(Vector3 eyePoint, Vector3 targetPoint);

    AiDifficultyPresset m_difficultyPresset;
    const IAINavigation* m_nav;
    ICharacterCamera* m_characterCamera;
    Ref<Transform> m_eyeAnchor;
    /// The camera's root, above the handles that recoil and shake move.
    Ref<Transform> m_eyeRoot;
    Ref<Transform> m_actorRoot;
    Ref<Transform> m_targetTransform;
    Vector3 m_targetPos;
    float m_timerSwitchToDefaultMode = 0;
    float m_timerInterToNewPos = 0;
    bool m_combatMode = false;
    bool m_disableWaitingAxisX = false;
    Mode m_currentMode = Mode::Defaul_LookToPath;
    float m_calculatedInputRotationX = 0;
    float m_calculatedInputRotationY = 0;
    bool m_lookIsAlignedToTarget = false;
};

} // namespace game
