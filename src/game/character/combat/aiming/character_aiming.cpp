/*
 * Chooses the aim pose and field of view of a character and shares them with the other players.
 * The local actor decides them from input and weapon state in OnUpdate, and the setters send out
 * what has changed. On other machines the same setters take the received values, and send nothing
 * because the character is not local there. The camera then eases towards the target field of view
 * for whichever character is being watched.
 */
#include "game/character/combat/aiming/character_aiming.h"

#include "game/character/combat/holder.h"
#include "platform/render/camera.h"

namespace game {
namespace {

constexpr float k_maxFieldOfView = 179;

} // namespace

void CharacterAiming::Bind(ICharacterHandler& character, const CharacterAimingConfig& config) {
    m_character = &character;
    m_config = &config;
    // Changing the weapon and starting a reload both raise it and restart the countdown to the
    // relaxed pose.
    character.WeaponManager().OnChangeCurrentWeaponEvent.Add(this, &CharacterAiming::RaiseWeapon);
    character.WeaponManager().OnCurrentWeaponStartReloadingEvent.Add(this, &CharacterAiming::RaiseWeapon);
}

bool CharacterAiming::CanRaiseWeapon() const {
    const WeaponConfig* weapon = m_character->WeaponManager().CurrentWeaponConfig();
    return weapon && !weapon->onlyRelaxedAimPose;
}

void CharacterAiming::RaiseWeapon() {
    SetPose(CanRaiseWeapon() ? AimPose::NonTargeted : AimPose::Relaxed);
    m_secondsUntilRelaxed = m_config->durationTransitionToRelaxedPose;
}

void CharacterAiming::OnUpdate() {
    const ICharacterCamera& camera = m_character->CharacterCamera();
    const bool isWatched = IsWatched(*m_character);
    if (m_character->IsLocalActor() && (isWatched || m_character->BotMode() == BotMode::Dynamic)) {
        DecidePose();
        // DecidePose has to run first: it leaves the Targeted pose only when there is a current
        // weapon config, which is read here without a check.
        const float zoom =
            m_pose == AimPose::Targeted ? m_character->WeaponManager().CurrentWeaponConfig()->aimFovOffset : 0;
        SetFieldOfView(camera.Config().defaultFov + zoom);
    }
    // A target of 0 means that no field of view has been set yet, so the camera is left alone.
    if (isWatched && m_targetFieldOfView > 0 && !m_character->Skydiving().IsSkydiving()) {
        float& fieldOfView = camera.Camera().fieldOfView;
        // Starts from the current value each time, so the change slows as it nears the goal. With
        // a duration of 0.2 s and frames of 0.02 s, a tenth of the gap closes per frame: from 60
        // towards 40 it goes 58, then 56.2.
        fieldOfView = Lerp(fieldOfView, m_targetFieldOfView, Time::Delta() / m_config->durationFovChange);
    }
}

void CharacterAiming::DecidePose() {
    if (!CanRaiseWeapon()) {
        SetPose(AimPose::Relaxed);
        return;
    }
    const InputSnapshot& input = m_character->InputManager().Input();
    const IWeaponRaycastItem* firearm = m_character->WeaponManager().CurrentWeaponFirearm();
    SetEquiping(m_character->WeaponManager().CurrentWeapon()->IsEquipingProcessing());
    const bool isBusy = m_isEquiping || (firearm && firearm->IsReloading());
    const bool isFiring = input.fire || (firearm && firearm->AutoFire() == AutoFireState::On);

    // Equipping or reloading blocks the Targeted pose even while aim is held. Being busy, firing
    // or letting go of the aim restarts the countdown, which runs down only when none of these
    // apply.
    if (input.aiming && !isBusy)
        SetPose(AimPose::Targeted);
    else if (isBusy || isFiring || m_pose == AimPose::Targeted)
        RaiseWeapon();
    else if ((m_secondsUntilRelaxed -= Time::Delta()) < 0)
        SetPose(AimPose::Relaxed);
}

void CharacterAiming::SetPose(AimPose pose) {
    // Stores the new pose and stops if it is the same, so listeners and other players hear of
    // changes alone.
    if (std::exchange(m_pose, pose) == pose)
        return;
    OnAimPoseChangeEvent(pose);
    if (m_character->IsLocalActor())
        m_sendPose.ToOthers(static_cast<uint8_t>(pose));
}

void CharacterAiming::OnCurrentAimPoseChangedRPC(uint8_t pose) {
    // The byte comes from another machine, so values beyond the last pose are dropped.
    if (static_cast<AimPose>(pose) <= AimPose::Targeted)
        SetPose(static_cast<AimPose>(pose));
}

void CharacterAiming::SetEquiping(bool isEquiping) {
    // Also runs for received values; the check for the local actor keeps them from being sent on
    // again.
    if (std::exchange(m_isEquiping, isEquiping) != isEquiping && m_character->IsLocalActor())
        m_sendEquiping.ToOthers(isEquiping);
}

void CharacterAiming::SetFieldOfView(float degrees) {
    // NaN fails both comparisons, so it is rejected along with zero, negative and too large
    // angles.
    const bool isValid = degrees > 0 && degrees <= k_maxFieldOfView;
    if (isValid && std::exchange(m_targetFieldOfView, degrees) != degrees && m_character->IsLocalActor())
        m_sendFieldOfView.ToOthers(degrees);
}

} // namespace game
