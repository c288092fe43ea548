#pragma once

#include "game/character/combat/api/character_aiming_config.h"

namespace game {

class ICharacterHandler;

/// The weapon is lowered, raised for fire from the hip, or aimed down the sight.
enum class AimPose : uint8_t { Relaxed, NonTargeted, Targeted };

/// Decides how a character holds its weapon, and the field of view that goes with it.
class ICharacterAiming {
public:
    Event<AimPose> OnAimPoseChangeEvent;

    virtual const CharacterAimingConfig& Config() const = 0;
    virtual AimPose CurrentAimPose() const = 0;
    virtual bool WeaponEquipedProcessingForAimPose() const = 0;

    virtual void Bind(ICharacterHandler& character, const CharacterAimingConfig& config) = 0;
    /// In the late step, after the camera's `OnPostUpdate`.
    virtual void OnUpdate() = 0;

protected:
    ~ICharacterAiming() = default;
};

} // namespace game
