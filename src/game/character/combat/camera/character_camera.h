#pragma once

#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/skydive_gadgets.h"
#include "platform/render/camera.h"
#include "platform/rooms/remote_call.h"

#include <optional>

namespace platform {
class Renderer;
}

namespace game {

/// Its own object is the rig's pivot.
class CharacterCamera final : public NetworkComponent, public ICharacterCamera {
public:
    const CharacterCameraConfig& Config() const override { return *m_config; }
    platform::Camera& Camera() const override { return *m_camera; }
    Transform& CompRot() const override { return Object(); }
    Transform& CamRoot() const override { return *m_cameraRoot; }
    Transform& RecoilHandle() const override { return *m_recoilHandle; }
    Transform& CompCameraTransform() const override { return m_camera->Object(); }
    Transform& SyncHandle() const override { return *m_syncHandle; }
    Transform& LookAroundTransform() const override { return *m_lookAround; }
    Vector3 LookAroundPos() const override;
    float CurrentRotX() const override;
    float CorrectedForwardDistance() const override { return m_distance; }

    void Bind(ICharacterHandler& character, const CharacterCameraConfig& config) override;
    void OnUpdate() override;
    void OnPostUpdate() override;
    void OnLateUpdate() override;
    void ResetTransforms() override;

    void Describe(Fields& fields) override;

private:
    bool IsSteeredHere() const;
    void ClampPitch(float current, float target);
    void SetPitch(float current, float target);
    void PitchFromInput();
    void FollowBody();
    float ByPitch(float pitch, float up, float center, float down) const;
    void PlaceCamera();
    Vector3 OutOfBody(Vector3 eye) const;
    void FlyToKiller();
    Vector3 KillCamPlace(Vector3 lookedAt, Vector3 killerForward) const;
    void UpdateBodyVisibility(bool isLocalUser);
    void UpdateGadgetVisibility();
    bool IsSeenSteeplyFromAbove(const ISkydiveGadgetItem& gadget);
    void ShowGadgetAgain();

    void OnNeedHidePlayerRendererChangedRPC(bool needHide) { m_isTooClose = needHide; }
    RemoteCall<&CharacterCamera::OnNeedHidePlayerRendererChangedRPC> m_announceTooClose{
        this, "OnNeedHidePlayerRendererChangedRPC", From::Owner};

    Ref<platform::Camera> m_camera;
    Ref<Transform> m_cameraRoot;
    Ref<Transform> m_recoilHandle;
    Ref<Transform> m_syncHandle;
    Ref<Transform> m_lookAround;

    Ref<ICharacterHandler> m_character;
    const CharacterCameraConfig* m_config = nullptr;
    // In degrees; positive looks down.
    float m_pitch = 0;
    float m_targetPitch = 0;
    float m_crouch = 0;
    float m_crouchVelocity = 0;
    float m_skydiveFactor = 0;
    float m_distance = 0;
    bool m_isTooClose = false;
    bool m_isBodyHidden = false;
    /// The watched character's gadget while it is left out of the picture, and the layers of its drawn parts.
    Ref<Transform> m_hiddenGadget;
    struct DrawnPart {
        Ref<GameObject> part;
        int layer = 0;
    };
    std::vector<DrawnPart> m_hiddenGadgetParts;
    std::vector<platform::Renderer*> m_gadgetRenderers;
    /// The camera's rotation in the world, to the bit, at the last reading of its pitch, and that pitch: the camera and
    /// the animator read it in the same frame, mostly with nothing turned between.
    mutable Quaternion m_pitchReadAt;
    mutable std::optional<float> m_pitchRead;
};

} // namespace game
