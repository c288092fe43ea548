#include "game/ai/combat/combat_aim.h"

#include "game/ai/brain/bot_ai.h"
#include "game/ai/perception/eye_pose.h"
#include "game/character/combat/api/aim_assist.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/data/api/weapon_config.h"

namespace game {
namespace {

/// 33 m.
constexpr float k_maxFireSqrDistance = 1089;
/// 2.6 m.
constexpr float k_meleeSqrDistance = 6.76f;
/// A semi-automatic fires on the trigger's way down, so it is held a while after the burst ends.
constexpr float k_semiAutoHold = 0.35f;

/// Degrees between the line that a shot takes, from the camera along its forward, and the target. The eye's own angle
/// to the target is no guide up close: it sits at the head, below and beside the camera, and does not pitch with the
/// aim, so a piece a few metres away and lower than the eye would never come within reach of the trigger.
float AngleOffTheShotLine(ICharacterHandler& character, Vector3 target) {
    const ICharacterCamera& rig = character.CharacterCamera();
    const EyePose camera = ReadEye(rig.CompCameraTransform(), rig.CamRoot());
    const Vector3 toTarget = target - camera.position;
    return toTarget == Vector3() ? 0 : Angle(camera.Forward(), toTarget);
}

} // namespace

CombatFirearmManager::CombatFirearmManager(BotAI& bot, const AiDifficultyPresset& difficultyPresset)
    : m_character(&bot.CharacterHandler()),
      m_snapshot(&m_character->InputManager().BotSnapshot()),
      m_difficultyPresset(difficultyPresset) {
    m_reloading.Setup(bot);
}

void CombatFirearmManager::PerformCombatFirearm(const DetectedVisiblePart* targetToFire, float deltaTime,
                                                bool isMeleeWeapon) {
    const bool timeToFire = IsTimeToFire(deltaTime);
    if (!DetectedVisiblePart::IsValid(targetToFire))
        return;
    if (isMeleeWeapon) {
        if (targetToFire->sqrDistance >= k_meleeSqrDistance)
            return;
    } else {
        if (targetToFire->sqrDistance > k_maxFireSqrDistance)
            return;
        const float angle = AngleOffTheShotLine(*m_character, targetToFire->point->Position());
        if (angle > m_difficultyPresset.MaxPermissibleAngleToTargetForFire || m_reloading.Evaluate()) {
            HoldSemiAuto(false);
            return;
        }
        if (!HoldSemiAuto(timeToFire))
            return;
    }
    CallFireAction();
}

void CombatFirearmManager::Reset(bool zeroNoFireTime) {
    RestartFireTimers();
    if (zeroNoFireTime)
        m_noFireDuration = 0;
}

void CombatFirearmManager::CallFireAction() {
    m_snapshot->fire = true;
    m_snapshot->fireDown = true;
}

void CombatFirearmManager::EnableAimAssist(bool enable) {
    IAimAssist* assist = m_character->AimAssist();
    if (assist && assist->EnabledForBot() != enable)
        assist->SetEnabledForBot(enable);
}

bool CombatFirearmManager::IsTimeToFire(float deltaTime) {
    if (m_noFireDuration > 0)
        m_noFireDuration -= deltaTime;
    else if (m_fireDuration > 0)
        m_fireDuration -= deltaTime;
    else
        RestartFireTimers();
    return m_fireDuration >= 0 && m_noFireDuration <= 0;
}

void CombatFirearmManager::RestartFireTimers() {
    const WeaponConfig* weapon = m_character->WeaponManager().CurrentWeaponConfig();
    if (!weapon || !m_character->WeaponManager().CurrentWeaponIsFirearm())
        return;
    m_fireMode = weapon->fireMode;
    m_noFireDuration = Rng().Range(1.4f, 2.0f);
    m_fireDuration = Rng().Range(2.0f, 4.5f) * m_difficultyPresset.QueueFireDurationMultiplier;
}

bool CombatFirearmManager::HoldSemiAuto(bool fireAvailable) {
    if (m_fireMode != WeaponFireMode::SemiAuto)
        return fireAvailable;
    const float now = Time::UnscaledNow();
    if (fireAvailable || m_latestFireAvailableTime == 0 ||
        (m_latestFireAvailable && now - m_latestFireAvailableTime > k_semiAutoHold)) {
        m_latestFireAvailable = fireAvailable;
        m_latestFireAvailableTime = now;
    }
    return m_latestFireAvailable;
}

void CombatSightManager::SetCombatMode(VisualDetectedEntity* detectedEntity) {
    m_enemy = detectedEntity;
    m_isActive = true;
}

void CombatSightManager::OnTick(float) {
    if (!m_isActive)
        return;
    if (!VisualDetectedEntity::IsValid(m_enemy.Get())) {
        Deactivate();
        return;
    }
    const DetectedVisiblePart* best = m_enemy->GetBestVisiblePart();
    const float now = Time::UnscaledNow();
    if (!best || best == m_currentTarget || now < m_nextSwitchTime || !best->point)
        return;
    m_currentTarget = best;
    m_nextSwitchTime = now + Rng().Range(k_minDelay, k_maxDelay);
    m_sight->SetTransformMode(*best->point, false, true, false);
}

void CombatSightManager::Deactivate() {
    m_isActive = false;
    m_currentTarget = nullptr;
    m_enemy = nullptr;
    m_nextSwitchTime = 0;
    m_sight->SetDefaultMode(false);
}

} // namespace game
