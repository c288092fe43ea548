/*
 * Declares the networked component that holds a character's aim pose, its equipping state and its
 * target field of view. Each of the three has a setter that stores a change and, for the local
 * actor, sends it through the matching remote call. Bind must run before Config or OnUpdate, as
 * both use the pointers it sets.
 */
#pragma once

#include "game/character/combat/api/character_aiming.h"
#include "platform/rooms/remote_call.h"

namespace game {

class CharacterAiming final : public NetworkComponent, public ICharacterAiming {
public:
    const CharacterAimingConfig& Config() const override { return *m_config; }
    AimPose CurrentAimPose() const override { return m_pose; }
    bool WeaponEquipedProcessingForAimPose() const override { return m_isEquiping; }

    void Bind(ICharacterHandler& character, const CharacterAimingConfig& config) override;
    void OnUpdate() override;

private:
    bool CanRaiseWeapon() const;
    void RaiseWeapon();
    void DecidePose();

    void SetPose(AimPose pose);
    void SetEquiping(bool isEquiping);
    void SetFieldOfView(float degrees);
    void OnCurrentAimPoseChangedRPC(uint8_t pose);
    // The pose travels as a byte, so it has a receiver of its own that checks the range before
    // SetPose.
    RemoteCall<&CharacterAiming::OnCurrentAimPoseChangedRPC> m_sendPose{this, "OnCurrentAimPoseChangedRPC",
                                                                        From::Owner};
    // Received values go straight into the setter that local changes use.
    RemoteCall<&CharacterAiming::SetEquiping> m_sendEquiping{this, "OnWeaponEquipedProcessingChangedRPC", From::Owner};
    RemoteCall<&CharacterAiming::SetFieldOfView> m_sendFieldOfView{this, "OnTargetCameraFieldOfViewChangedRPC",
                                                                   From::Owner};

    Ref<ICharacterHandler> m_character;
    // Not owned; the config passed to Bind must outlive this component.
    const CharacterAimingConfig* m_config = nullptr;
    AimPose m_pose = AimPose::Relaxed;
    bool m_isEquiping = false;
    float m_targetFieldOfView = 0;
    // Set again whenever the weapon is raised, and counted down in DecidePose; below 0 the pose
    // relaxes.
    float m_secondsUntilRelaxed = 0;
};

} // namespace game
