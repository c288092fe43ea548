#pragma once

#include "game/character/combat/api/character_camera_config.h"

namespace platform {
class Camera;
}

namespace game {

class ICharacterHandler;

/// A character's third-person rig: pivot, camera root, recoil handle, camera. It pitches; the yaw is the body's.
class ICharacterCamera {
public:
    virtual const CharacterCameraConfig& Config() const = 0;
    virtual platform::Camera& Camera() const = 0;
    /// The pivot.
    virtual Transform& CompRot() const = 0;
    virtual Transform& CamRoot() const = 0;
    virtual Transform& RecoilHandle() const = 0;
    virtual Transform& CompCameraTransform() const = 0;
    /// What those who watch this character see from.
    virtual Transform& SyncHandle() const = 0;
    virtual Transform& LookAroundTransform() const = 0;
    virtual Vector3 LookAroundPos() const = 0;
    /// The view's pitch in degrees; positive looks up.
    virtual float CurrentRotX() const = 0;
    /// From the pivot to the camera, after walls have pushed it in.
    virtual float CorrectedForwardDistance() const = 0;

    virtual void Bind(ICharacterHandler& character, const CharacterCameraConfig& config) = 0;
    /// In the frame step, after the movement's.
    virtual void OnUpdate() = 0;
    /// In the late step, after the aim assist's and the movement's.
    virtual void OnPostUpdate() = 0;
    /// After the animator's late step.
    virtual void OnLateUpdate() = 0;
    virtual void ResetTransforms() = 0;

protected:
    ~ICharacterCamera() = default;
};

} // namespace game
