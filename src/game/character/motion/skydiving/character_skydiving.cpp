/*
 * Runs a descent from `TryStartSkydiving` until `OnFixedUpdate` finds the ground or the character
 * dies. Two clocks run side by side: `OpenGlider` raises the stage flags by real time, while
 * animation events, delayed per character, show the gadget and report that control is ready.
 * `OnUpdate` steers and eases the camera, `OnLateUpdate` tilts the body and gadget, and
 * `TryStopSkydiving` undoes all of it. `Bind` has to come before everything else, since it sets
 * the character, movement, config and cache that the rest use unchecked.
 */
#include "game/character/motion/skydiving/character_skydiving.h"

#include "game/app/api/game_core_handle.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/look_sensitivity.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_settings_config.h"
#include "game/character/motion/api/character_animator.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/pace.h"
#include "game/character/motion/sounds.h"
#include "game/data/api/character_config.h"
#include "game/data/api/item_configs.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/connection_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

// Spent twice: the dive begins 1.5 s after the start and the glide at 3 s.
constexpr float k_stageSeconds = 1.5f;
/// Gliders open a few frames apart, so that no one frame pays for all of them.
constexpr int k_staggerFrames = 3;
constexpr float k_speedModeFactor = 1.6f;
/// The extra sink of one who flies on while looking straight down.
constexpr float k_steepestSink = 1.1f;
constexpr float k_straightDown = -90;
constexpr float k_speedModeCameraAdvance = 1.55f;
// Shares per second, scaled by frame time: at 60 frames a second the camera covers about 0.033 of
// the remaining way when entering and 0.083 when leaving.
constexpr float k_speedModeEnterRate = 2;
constexpr float k_speedModeLeaveRate = 5;
// The wind grows louder with speed, from a share of its authored volume.
constexpr float k_windSpeedForFullVolume = 10;
constexpr float k_windLeastVolume = 0.5f;
// How the body tilts into the steering, in degrees.
constexpr float k_tiltRate = 5;
constexpr float k_rollBySideways = -10;
constexpr float k_yawByDiagonal = 40;
constexpr float k_pitchBySideways = -18;

constexpr CameraShake::Shape k_skydiveShake{ShakerId::Skydive, 0.45f, 0.45f, 0.5f, 10000};

// Without a connection controller nothing counts as leaving.
bool IsLeavingRoom() {
    const GameCoreHandle& hub = Game::CoreHandle();
    return hub.Has<IConnectionController>() && hub.Connection().IsLeavingOrDisconnect();
}

} // namespace

void CharacterSkydiving::Describe(Fields& fields) {
    fields.Optional("soundStrongWind", m_soundStrongWind);
}

void CharacterSkydiving::Bind(ICharacterHandler& character, const CharacterSkydivingConfig& config) {
    m_character = &character;
    m_movement = &Object().Require<CharacterMovement>();
    m_config = &config;
    // Where the mode has no skydiving, the descent counts as completed from the outset.
    m_isCompleted = RunningMode()->skydivingMode != EGameModeSkydivingMode::Supported;
    m_cache = Object().FindInDescendants<ISkydiveGadgetsCache>();
    // Saved now because `PlayWind` overwrites the source's own volume.
    if (m_soundStrongWind)
        m_windVolume = m_soundStrongWind->volume;

    // The update methods return early for the dead, so the ground check would never end this
    // descent.
    character.Stats().OnDeathFromSourceEvent.Add(this, [this] { TryStopSkydiving(); });
    character.BaseAnimationEventsReceiver().AnimEvent.Add(this, &CharacterSkydiving::OnAnimEvent);
    character.OverrideAnimationEventsReceiver().AnimEvent.Add(this, &CharacterSkydiving::OnAnimEvent);
}

void CharacterSkydiving::Prepare() {
    m_speedModeShaker.Register(CameraShakerOf(*m_character), k_skydiveShake, Game::CoreHandle().ShakeNoise());
    m_cache->Prepare(*m_character);
}

void CharacterSkydiving::OnEnable() {
    WhileEnabled(IsSpeedMode.OnChangedEvent, &CharacterSkydiving::SetSpeedShake);
}

bool CharacterSkydiving::TrySetSkydivingGadget(const SkydiveGadgetConfig* config) {
    // Both failures leave the previous gadget in place.
    if (!config) {
        LogError("CharacterSkydiving::TrySetSkydivingGadget arg:skydiveGadgetConfig is null");
        return false;
    }
    ISkydiveGadgetItem* gadget = m_cache->TryGetSkydiveGadget(config);
    if (!gadget) {
        LogError("CharacterSkydiving::TrySetSkydivingGadget failed to get skydiveGadgetItem from skydiveGadgetsCache");
        return false;
    }
    // Stays hidden until `ThrowGadget` activates it.
    gadget->Root().Object().SetActive(false);
    m_gadget = gadget;
    const auto locomotion = static_cast<float>(config->skydiveGadgetLocomotionAnimId);
    m_character->Animator().SkinAnimator().SetFloat(CharacterAnimatorConstants::SkydiveGadgetLocomotionPropertyID,
                                                    locomotion);
    m_character->Animator().LogicAnimator().SetFloat(CharacterAnimatorConstants::SkydiveGadgetLocomotionPropertyID,
                                                     locomotion);
    return true;
}

bool CharacterSkydiving::TryStartSkydiving() {
    if (IsSkydiving() || m_character->Stats().IsDead())
        return false;
    IsSkydivingFlag.Set(true);
    IsDive.Set(false);
    IsGlider.Set(false);
    // Gives `ObservedDirection` a fresh start, so the first frame is not measured from an old
    // place.
    m_latestPosition = Object().Position();
    m_transitionToGliderProcessing.Stop();
    m_transitionToGliderProcessing = Start(OpenGlider());
    return true;
}

// Also cancels the staggered gadget events, so that no glider opens after the landing.
bool CharacterSkydiving::TryStopSkydiving() {
    if (!IsSkydiving())
        return false;
    StopAllSequences();
    if (m_gadget)
        m_gadget->Deactivate();
    IsSkydivingFlag.Set(false);
    IsDive.Set(false);
    IsGlider.Set(false);
    IsGliderControlReady.Set(false);
    if (m_soundStrongWind)
        m_soundStrongWind->Stop();
    IsSpeedMode.Set(false);
    // `EaseCamera` no longer runs once the flag is down, so its forward shift is taken back here
    // at once.
    m_character->CharacterCamera().RecoilHandle().SetLocalPosition(Vector3::Zero());
    // Set before the event, so that its listeners already see the descent as completed.
    m_isCompleted = true;
    OnEndSkydivingEvent();
    m_speedModeShaker.Stop();
    return true;
}

Sequence CharacterSkydiving::OpenGlider() {
    co_await RealSeconds(k_stageSeconds);
    IsDive.Set(true);
    co_await RealSeconds(k_stageSeconds);
    IsGlider.Set(true);
}

void CharacterSkydiving::OnAnimEvent(AnimationEvents event) {
    using enum AnimationEvents;
    // Animations can still fire events after a death or while the room is being left; these are
    // dropped.
    if (!Service<Network>().InRoom() || IsLeavingRoom() || m_character->Stats().IsDead())
        return;
    if (event == ControlIsReady || event == EnableJets || (event == ThrowGadget && Object().IsActiveInHierarchy()))
        Start(ActOnStaggered(event));
}

Sequence CharacterSkydiving::ActOnStaggered(AnimationEvents event) {
    // Id 0 waits 3 frames and id 4 waits 15.
    co_await Frames(k_staggerFrames * (m_character->Id() + 1));
    // Looked up after the wait, so the gadget held by then is used. The cast gives null for no
    // gadget or one without jets, and `EnableJets` then does nothing.
    auto* jets = dynamic_cast<ISkydiveJetsGadget*>(m_gadget.Get());
    if (event == AnimationEvents::ControlIsReady)
        IsGliderControlReady.Set(true);
    else if (event == AnimationEvents::EnableJets && jets)
        jets->EnableJets(true);
    else if (event == AnimationEvents::ThrowGadget)
        ThrowGadget();
}

void CharacterSkydiving::ThrowGadget() {
    if (m_gadget)
        m_gadget->Activate();
    // The sound does not depend on there being a gadget.
    if (const CharacterSoundsConfig* sounds = m_character->Config().settings->characterSounds)
        ExtensionAudioSource::TryPlaySFXEffect(sounds->activateGliderClip, m_character->CharacterAudioSourcePickup());
}

void CharacterSkydiving::OnFixedUpdate() {
    if (!IsSkydiving() || m_character->Stats().IsDead())
        return;
    // The sphere is centred below the character's position by the configured offset. Triggers are
    // ignored, so flying through one does not end the descent.
    const Vector3 probe = Object().Position() - Vector3::Up() * m_config->groundCheckOffset;
    if (Service<Physics>().CheckSphere(probe, m_config->groundCheckRadius, {m_config->groundLayers, Triggers::Ignore}))
        TryStopSkydiving();
}

void CharacterSkydiving::OnUpdate() {
    if (!IsSkydiving() || m_character->Stats().IsDead())
        return;
    const InputSnapshot& input = m_character->InputManager().Input();
    const bool isDriven = m_character->IsLocalActor();
    const Vector2 direction = isDriven ? input.moveDirection.Normalized() : ObservedDirection();
    // Must follow `ObservedDirection`, which measures from the old value; the other way round,
    // every copy would seem to stand still.
    m_latestPosition = Object().Position();

    IsSpeedMode.Set(input.sprint && IsSprintDirection(direction));
    EaseCamera();
    // Straight ahead or back gives 1, a diagonal about 0.85, pure sideways 0.5 and no movement 0.
    if (m_gadget)
        m_gadget->SetForwardDirectionFactor01((std::abs(direction.y) + direction.Length()) / 2);
    // A copy's yaw is the synchronised one.
    if (!isDriven)
        return;
    // The same sensitivity as on the ground, so that a pad's own setting turns the diver too.
    m_movement->TurnBy(LookSensitivity(*m_character) * input.look.x * m_config->rotationSpeedY,
                       m_config->rotationSmoothingY);
    Fly(direction);
    PlayWind();
}

void CharacterSkydiving::OnLateUpdate() {
    if (!IsSkydiving() || m_character->Stats().IsDead())
        return;
    const Vector2 move = m_character->InputManager().Input().moveDirection;
    // For (0.71, 0.71) this is a pitch of about -12.7, a yaw of 20 and a roll of -7.1. Straight
    // flight gives no tilt, and the yaw changes sign on backward diagonals.
    const Vector3 target{k_pitchBySideways * std::abs(move.x), k_yawByDiagonal * move.x * move.y,
                         k_rollBySideways * move.x};
    m_lastDumpedOffsetRotation = Lerp(m_lastDumpedOffsetRotation, target, k_tiltRate * Time::Delta());
    Transform& body = m_character->Animator().AnimatorTransform();
    // Added anew each frame, so it relies on the body's angles being written afresh in between;
    // otherwise the tilt would pile up.
    body.SetLocalEulerAngles(body.LocalEulerAngles() + m_lastDumpedOffsetRotation);
    // The glider hangs from the same place as the body, so it tilts along and the hands stay on its bar.
    if (m_gadget)
        m_gadget->Root().SetLocalEulerAngles(m_lastDumpedOffsetRotation);
}

Vector2 CharacterSkydiving::ObservedDirection() const {
    // Height is dropped so that the fall does not count, and the way is turned into the
    // character's own axes to match the steering input.
    const Vector3 way = Object().InverseTransformDirection((Object().Position() - m_latestPosition).WithY(0));
    return Vector2{way.x, way.z}.Normalized();
}

float CharacterSkydiving::TargetSpeed(Vector2 direction) const {
    const float forward = m_config->speedGliderForward * (IsSpeedMode.Value() ? k_speedModeFactor : 1);
    // The shares of both axes are summed: with speeds of 10 forward and 6 sideways, a diagonal
    // aims at about 7.1 + 4.2 = 11.3. The speed mode raises only the forward share.
    return std::abs(direction.y) * (direction.y > 0 ? forward : m_config->speedGliderBackward) +
           std::abs(direction.x) * m_config->speedGliderHorizontal;
}

void CharacterSkydiving::Fly(Vector2 direction) {
    CharacterController& controller = m_movement->CC();
    m_speed = EaseSpeed(m_speed, TargetSpeed(direction), controller.Velocity(), m_config->speedChangeRate);
    // A pitch of -45 gives 0.5 and -90 gives 1, while the opposite sign clamps to 0. One who is
    // not moving gets no extra sink from looking down.
    const float steepness = m_speed > 0 ? Clamp01(m_character->CharacterCamera().CurrentRotX() / k_straightDown) : 0;
    const Vector3 pace = Object().TransformDirection({direction.x * m_speed, 0, direction.y * m_speed});
    // The configured gravity is used as a vertical speed, not an acceleration, so the fall does
    // not build up from frame to frame.
    controller.Move(pace.WithY(m_config->gravity - steepness * k_steepestSink) * Time::Delta());
}

void CharacterSkydiving::PlayWind() {
    if (!m_soundStrongWind)
        return;
    if (!m_soundStrongWind->IsPlaying())
        m_soundStrongWind->Play();
    // Half the authored volume at rest; 5 / 10 + 0.5 already reaches 1, so the volume is full from
    // a speed of 5 upwards.
    m_soundStrongWind->volume =
        m_windVolume *
        std::min(m_movement->CC().Velocity().Length() / k_windSpeedForFullVolume + k_windLeastVolume, 1.0f);
}

void CharacterSkydiving::EaseCamera() {
    const ICharacterCamera& rig = m_character->CharacterCamera();
    const bool isFast = IsSpeedMode.Value();
    const float step = (isFast ? k_speedModeEnterRate : k_speedModeLeaveRate) * Time::Delta();
    // A reference, so the assignment below changes the camera itself.
    float& fieldOfView = rig.Camera().fieldOfView;
    fieldOfView = Lerp(fieldOfView, isFast ? rig.Config().skydivingFovMax : rig.Config().skydivingFovMin, step);
    const float advance = Lerp(rig.RecoilHandle().LocalPosition().z, isFast ? k_speedModeCameraAdvance : 0.0f, step);
    rig.RecoilHandle().SetLocalPosition({0, 0, advance});
}

} // namespace game
