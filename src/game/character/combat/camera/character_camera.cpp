#include "game/character/combat/camera/character_camera.h"

#include "game/character/combat/api/aim_assist.h"
#include "game/character/combat/api/look_sensitivity.h"
#include "game/character/combat/holder.h"
#include "game/match/shortcuts.h"
#include "platform/animation/animator.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"

#include <bit>

namespace game {
namespace {

bool IsKillCamWanted() {
    const IGameMode* mode = RunningMode();
    return mode && mode->lookAtToKillerMode;
}

/// In degrees down: from behind and above, a glider's wing takes about half of the view there, and most of it below.
constexpr float k_steepestDrawnLook = 50;

} // namespace

void CharacterCamera::Describe(Fields& fields) {
    fields.Required("compCamera", m_camera);
    fields.Required("cameraRoot", m_cameraRoot);
    fields.Required("recoilHandle", m_recoilHandle);
    fields.Required("syncHandle", m_syncHandle);
    fields.Required("lookAround", m_lookAround);
}

void CharacterCamera::Bind(ICharacterHandler& character, const CharacterCameraConfig& config) {
    m_character = &character;
    m_config = &config;
    m_distance = config.centerLookDistance;
    m_camera->cullingMask = config.cullingMask;
    m_camera->nearClip = config.nearClipPlane;
    m_camera->farClip = config.farClipPlane;
    m_camera->depth = config.depth;
    character.Stats().OnReviveEvent.Add(this, [this] {
        if (m_character->IsLocalActor())
            ResetTransforms();
    });
    ResetTransforms();
}

void CharacterCamera::ResetTransforms() {
    SetPitch(m_config->initialRotationX, m_config->initialRotationX);
    m_cameraRoot->SetLocalRotation({});
    CompCameraTransform().SetLocalPosition({});
}

// Nothing else reads the point looked around, so its own world pose is never refreshed.
Vector3 CharacterCamera::LookAroundPos() const {
    return m_lookAround->PositionFromParent() + Vector3::Up() * (m_crouch * m_config->offsetCrouchHeight);
}

// The root is moved again as the camera is placed, so its own world pose is not refreshed for this.
float CharacterCamera::CurrentRotX() const {
    const Quaternion rotation = m_cameraRoot->RotationFromParent();
    if (!m_pitchRead || !SameBits(rotation, m_pitchReadAt)) {
        m_pitchReadAt = rotation;
        m_pitchRead = -DeltaAngle(0, rotation.EulerPitch());
    }
    return *m_pitchRead;
}

bool CharacterCamera::IsSteeredHere() const {
    return m_character->IsLocalActor() && m_character->BotMode() != BotMode::Static && !m_character->Stats().IsDead();
}

void CharacterCamera::ClampPitch(float current, float target) {
    m_pitch = Clamp(current, m_config->minRotationX, m_config->maxRotationX);
    m_targetPitch = Clamp(target, m_config->minRotationX, m_config->maxRotationX);
}

void CharacterCamera::SetPitch(float current, float target) {
    ClampPitch(current, target);
    Object().SetLocalEulerAngles({m_pitch, 0, 0});
}

void CharacterCamera::OnUpdate() {
    if (!IsSteeredHere())
        return;
    PitchFromInput();
    if (IsKillCamWanted())
        return;
    FollowBody();
    PlaceCamera();
}

void CharacterCamera::PitchFromInput() {
    const IAimAssist* assist = m_character->AimAssist();
    const float share = assist ? 1 - assist->StaticDirectionInfluenceFactor() : 1;
    const float turn =
        m_character->InputManager().Input().look.y * m_config->rotationSpeedX * LookSensitivity(*m_character);
    // Only the target moves first, and the pivot turns once, to where the pitch follows it.
    ClampPitch(m_pitch, m_targetPitch - turn * share);
    SetPitch(Lerp(m_pitch, m_targetPitch, m_config->rotationSmoothingX * Time::Delta()), m_targetPitch);
}

void CharacterCamera::FollowBody() {
    const float delta = Time::Delta();
    m_skydiveFactor = MoveTowards(m_skydiveFactor, m_character->Skydiving().IsSkydiving() ? 1 : 0,
                                  m_config->speedFactorOfDistanceForSkydiveMode * delta);
    m_crouch = SmoothDamp(m_crouch, m_character->Movement().IsCrouch() ? 1 : 0, m_crouchVelocity,
                          m_config->stateToCrouchDamp, delta);
    const Vector3 goal = LookAroundPos() + Vector3::Up() * m_config->targetHeight;
    // The pivot's pose before it follows is read only for this.
    Object().SetPosition(goal.WithY(Lerp(Object().PositionFromParent().y, goal.y, m_config->followSpeed * delta)));
}

float CharacterCamera::ByPitch(float pitch, float up, float center, float down) const {
    return pitch > 0 ? Lerp(center, up, pitch / m_config->maxRotationX)
                     : Lerp(center, down, pitch / m_config->minRotationX);
}

void CharacterCamera::PlaceCamera() {
    const CharacterCameraConfig& config = *m_config;
    // Read once: it comes from the camera's rotation in the world.
    const float pitch = CurrentRotX();
    const float wanted = ByPitch(pitch, config.upLookDistance, config.centerLookDistance, config.downLookDistance) *
                         Lerp(1, config.multiplierOfDistanceForSkydiveMode, m_skydiveFactor);
    const Vector3 offset{
        ByPitch(pitch, config.upLookOffsetPosX, config.centerLookOffsetPosX, config.downLookOffsetPosX),
        ByPitch(pitch, config.upLookOffsetPosY, config.centerLookOffsetPosY, config.downLookOffsetPosY), -wanted};
    const Ray arm{Object().Position(), Object().TransformDirection(offset).Normalized()};

    const bool isWatched = IsWatched(*m_character);
    std::optional<RaycastHit> wall;
    if (isWatched)
        wall = Service<Physics>().SphereCast(arm, config.sphereColliderRadius, wanted,
                                             {config.collisionLayers, Triggers::Ignore});
    const float goal = wall ? wall->distance : wanted;
    const float speed = wall ? config.speedLerpToCollision : config.speedLerpFromCollision;
    m_distance = speed > 0 ? Lerp(m_distance, goal, speed * Time::Delta()) : goal;
    const Vector3 eye = arm.origin + arm.direction * m_distance;
    m_cameraRoot->SetPosition(isWatched ? OutOfBody(eye) : eye);
}

// The arm starts on the body's axis at head height, so an obstacle less than about half a metre behind the character
// leaves all of its free length inside the character's own head or body. The camera then rises onto the head, as far
// as the space above allows, keeping the near plane off the body and off the roof; on the head's round top that is no
// jump. The obstacle behind touches the collision sphere, so the way up is tried with the near plane's smaller one.
Vector3 CharacterCamera::OutOfBody(Vector3 eye) const {
    const CharacterController& body = m_character->Root().Object().Require<CharacterController>();
    const Vector3 feet = m_character->Root().Position();
    const float clearance = body.Radius() + m_config->nearClipPlane;
    const float across = Distance(eye.WithY(0), feet.WithY(0));
    const float headCentre = feet.y + std::max(body.Height() - body.Radius(), body.Radius());
    if (across >= clearance)
        return eye;
    float lift = headCentre + std::sqrt(clearance * clearance - across * across) - eye.y;
    if (lift <= 0)
        return eye;
    if (const std::optional<RaycastHit> roof = Service<Physics>().SphereCast(
            {eye, Vector3::Up()}, m_config->nearClipPlane, lift, {m_config->collisionLayers, Triggers::Ignore}))
        lift = roof->distance;
    return eye + Vector3::Up() * lift;
}

void CharacterCamera::OnPostUpdate() {
    const IAimAssist* assist = m_character->AimAssist();
    if (assist && assist->DetectedAimTarget() && IsSteeredHere())
        SetPitch(m_pitch - assist->AssistVector().y, m_targetPitch - assist->AssistVector().y);
}

void CharacterCamera::OnLateUpdate() {
    if (m_character->BotMode() == BotMode::Static)
        return;
    // Asked once: nothing here changes who steers the character.
    const bool isLocalUser = m_character->IsLocalUser();
    if (isLocalUser && IsKillCamWanted())
        FlyToKiller();
    else if (isLocalUser && std::exchange(m_character->CharacterData()->killCamLaunched, false))
        CompCameraTransform().SetLocalPosition({});
    UpdateBodyVisibility(isLocalUser);
    UpdateGadgetVisibility();
}

void CharacterCamera::FlyToKiller() {
    const CharacterData* killer = m_character->CharacterData()->GetRecursiveKillerCharacterData();
    if (!killer || !killer->characterHandler)
        return;
    m_character->CharacterData()->killCamLaunched = true;

    const CharacterCameraConfig& config = *m_config;
    const Transform& body = killer->characterHandler->Root();
    const Vector3 lookedAt = body.Position() + Vector3::Up() * (config.killCamHeightOffset - config.killCamLookOffset);
    const Vector3 place = KillCamPlace(lookedAt, body.Forward());
    const Quaternion facing = Quaternion::LookRotation(lookedAt - place);

    // Real time: it keeps its pace in slow motion.
    const float delta = Time::UnscaledDelta();
    const Vector3 position = Lerp(m_cameraRoot->Position(), place, config.killCamPositionLerpSpeed * delta);
    const Quaternion rotation = Lerp(m_cameraRoot->Rotation(), facing, config.killCamRotationLerpSpeed * delta);
    const bool hasArrived = Distance(position, place) < config.killCamPositionThreshold &&
                            Angle(rotation, facing) < config.killCamRotationThreshold;
    m_cameraRoot->SetPose(hasArrived ? place : position, hasArrived ? facing : rotation);
}

// Above and in front of the killer, as the configuration places it, or short of whatever stands between: a wall or a
// roof there would leave the view of the killer blocked, or the camera inside it.
Vector3 CharacterCamera::KillCamPlace(Vector3 lookedAt, Vector3 killerForward) const {
    const CharacterCameraConfig& config = *m_config;
    const Vector3 wanted =
        lookedAt + Vector3::Up() * config.killCamLookOffset + killerForward * config.killCamDistanceOffset;
    const Ray sight{lookedAt, (wanted - lookedAt).Normalized()};
    const float length = Distance(lookedAt, wanted);
    const std::optional<RaycastHit> wall = Service<Physics>().SphereCast(sight, config.sphereColliderRadius, length,
                                                                         {config.collisionLayers, Triggers::Ignore});
    return wall ? sight.origin + sight.direction * wall->distance : wanted;
}

void CharacterCamera::UpdateBodyVisibility(bool isLocalUser) {
    const bool isWatched = IsWatched(*m_character);
    if (isWatched && m_character->IsLocalActor()) {
        const bool isTooClose =
            Distance(m_cameraRoot->Position(), LookAroundPos()) < m_config->minDistanceToDisableDrawPlayer;
        if (std::exchange(m_isTooClose, isTooClose) != isTooClose)
            m_announceTooClose.ToOthers(isTooClose);
    }
    const bool isScoped =
        isLocalUser && HoldsSniperScope(*m_character) && m_character->Aiming().CurrentAimPose() == AimPose::Targeted;
    const bool hide = isWatched && (m_isTooClose || isScoped);
    if (std::exchange(m_isBodyHidden, hide) == hide)
        return;
    const int layer = LayerNamed(hide ? "NonVisible" : "Default");
    m_character->Root().Object().ForEachObject([&](GameObject& part) {
        if (part.Find<Renderer>())
            part.SetLayer(layer);
    });
    m_character->WeaponManager().SetLayerForAllActiveGraphicsObjects(layer);
    m_character->KitsManager().SetLayerForAllActiveGraphicsObjects(layer);
}

// A glider spreads its wing over the head, so that a camera looking down on it from close behind sees little but the
// wing. While the camera looks steeply down on the watched character's gadget from above it, the gadget is left out of
// the picture. What is not drawn is all that changes: the gadget has no colliders.
void CharacterCamera::UpdateGadgetVisibility() {
    ICharacterSkydiving& skydiving = m_character->Skydiving();
    ISkydiveGadgetItem* gadget = skydiving.IsSkydiving() ? skydiving.SkydiveGadget() : nullptr;
    const bool hide = gadget && IsWatched(*m_character) && IsSeenSteeplyFromAbove(*gadget);
    if (!hide || (!m_hiddenGadgetParts.empty() && m_hiddenGadget.Get() != &gadget->Root()))
        ShowGadgetAgain();
    if (!hide)
        return;
    if (m_hiddenGadgetParts.empty()) {
        m_hiddenGadget = &gadget->Root();
        gadget->Root().Object().ForEachObject([&](GameObject& part) {
            if (part.Find<Renderer>())
                m_hiddenGadgetParts.push_back({&part, part.Layer()});
        });
    }
    // Again each frame: showing the body puts all of its parts back on the default layer.
    const int hidden = LayerNamed("NonVisible");
    for (const auto& [part, layer] : m_hiddenGadgetParts)
        if (part)
            part->SetLayer(hidden);
}

void CharacterCamera::ShowGadgetAgain() {
    for (const auto& [part, layer] : m_hiddenGadgetParts)
        if (part)
            part->SetLayer(layer);
    m_hiddenGadgetParts.clear();
    m_hiddenGadget = nullptr;
}

bool CharacterCamera::IsSeenSteeplyFromAbove(const ISkydiveGadgetItem& gadget) {
    if (CurrentRotX() > -k_steepestDrawnLook)
        return false;
    m_gadgetRenderers.clear();
    CollectRenderers(gadget.Root().Object(), m_gadgetRenderers);
    if (m_gadgetRenderers.empty())
        return false;
    float top = m_gadgetRenderers.front()->WorldBounds().Max().y;
    for (const Renderer* part : m_gadgetRenderers)
        top = std::max(top, part->WorldBounds().Max().y);
    return m_camera->Object().Position().y > top;
}

} // namespace game
