#include "game/character/motion/skydiving/character_skydiving.h"

#include "game/app/api/session.h"
#include "game/app/api/settings.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/ground/character_movement.h"
#include "game/character/motion/pace.h"
#include "game/match/shortcuts.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace game {
namespace {

constexpr float k_stageSeconds = 1.5f;
/// Gliders open a few frames apart, so that no one frame pays for all of them.
constexpr int k_staggerFrames = 3;
constexpr float k_speedModeFactor = 1.6f;
/// The extra sink of one who flies on while looking straight down.
constexpr float k_steepestSink = 1.1f;
constexpr float k_straightDown = -90;
constexpr float k_speedModeCameraAdvance = 1.55f;
constexpr float k_speedModeEnterRate = 2;
constexpr float k_speedModeLeaveRate = 5;

} // namespace

void CharacterSkydiving::Bind(ICharacterHandler& character, CharacterMovement& movement,
                              const CharacterSkydivingConfig& config) {
    m_character = &character;
    m_movement = &movement;
    m_config = &config;
    m_isCompleted = RunningMode()->skydivingMode != EGameModeSkydivingMode::Supported;
    m_cache = Object().FindInDescendants<ISkydiveGadgetsCache>();

    character.Stats().OnDeathInfoEvent.Add(this, [this] { TryStopSkydiving(); });
    character.BaseAnimationEventsReceiver().AnimEvent.Add(this, &CharacterSkydiving::OnAnimEvent);
}

bool CharacterSkydiving::TrySetSkydivingGadget(const SkydiveGadgetConfig* config) {
    ISkydiveGadgetItem* gadget = config ? m_cache->TryGetSkydiveGadget(config) : nullptr;
    if (!gadget) {
        LogError("CharacterSkydiving::TrySetSkydivingGadget failed to get skydiveGadgetItem from skydiveGadgetsCache");
        return false;
    }
    gadget->Root().Object().SetActive(false);
    m_gadget = gadget;
    return true;
}

bool CharacterSkydiving::TryStartSkydiving() {
    if (m_isSkydiving || m_character->Stats().IsDead())
        return false;
    m_isSkydiving = true;
    m_latestPosition = Object().Position();
    Start(OpenGlider());
    return true;
}

bool CharacterSkydiving::TryStopSkydiving() {
    if (!std::exchange(m_isSkydiving, false))
        return false;
    StopAllSequences();
    if (m_gadget)
        m_gadget->Deactivate();
    for (ObservableValue<bool>* flag : {&IsDive, &IsGlider, &IsGliderControlReady, &IsSpeedMode})
        flag->Set(false);
    m_character->CharacterCamera().RecoilHandle().SetLocalPosition(Vector3::Zero());
    m_isCompleted = true;
    OnEndSkydivingEvent();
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
    if (m_isSkydiving && (event == ThrowGadget || event == EnableJets || event == ControlIsReady))
        Start(ActOnStaggered(event));
}

Sequence CharacterSkydiving::ActOnStaggered(AnimationEvents event) {
    co_await Frames(k_staggerFrames * (m_character->Id() + 1));
    auto* jets = dynamic_cast<ISkydiveJetsGadget*>(m_gadget.Get());
    if (event == AnimationEvents::ControlIsReady)
        IsGliderControlReady.Set(true);
    else if (event == AnimationEvents::EnableJets && jets)
        jets->EnableJets(true);
    else if (event == AnimationEvents::ThrowGadget && m_gadget)
        m_gadget->Activate();
}

void CharacterSkydiving::OnFixedUpdate() {
    const Vector3 probe = Object().Position() - Vector3::Up() * m_config->groundCheckOffset;
    if (m_isSkydiving &&
        Service<Physics>().CheckSphere(probe, m_config->groundCheckRadius, {m_config->groundLayers, Triggers::Ignore}))
        TryStopSkydiving();
}

void CharacterSkydiving::OnUpdate() {
    if (!m_isSkydiving)
        return;
    const InputSnapshot& input = m_character->InputManager().Input();
    const bool isDriven = m_character->IsLocalActor();
    const Vector2 direction = isDriven ? input.moveDirection.Normalized() : ObservedDirection();
    m_latestPosition = Object().Position();

    IsSpeedMode.Set(input.sprint && IsSprintDirection(direction));
    EaseCamera();
    if (m_gadget)
        m_gadget->SetForwardDirectionFactor01((std::abs(direction.y) + direction.Length()) / 2);
    if (!isDriven)
        return;
    const float sensitivity = Game::CoreHandle().Session().Settings.HipSensitivity.Value();
    m_movement->TurnBy(sensitivity * input.look.x * m_config->rotationSpeedY, m_config->rotationSmoothingY);
    Fly(direction);
}

Vector2 CharacterSkydiving::ObservedDirection() const {
    const Vector3 way = Object().InverseTransformDirection((Object().Position() - m_latestPosition).WithY(0));
    return Vector2{way.x, way.z}.Normalized();
}

float CharacterSkydiving::TargetSpeed(Vector2 direction) const {
    const float forward = m_config->speedGliderForward * (IsSpeedMode.Value() ? k_speedModeFactor : 1);
    return std::abs(direction.y) * (direction.y > 0 ? forward : m_config->speedGliderBackward) +
           std::abs(direction.x) * m_config->speedGliderHorizontal;
}

void CharacterSkydiving::Fly(Vector2 direction) {
    CharacterController& controller = m_movement->CC();
    m_speed = EaseSpeed(m_speed, TargetSpeed(direction), controller.Velocity(), m_config->speedChangeRate);
    const float steepness = m_speed > 0 ? Clamp01(m_character->CharacterCamera().CurrentRotX() / k_straightDown) : 0;
    const Vector3 pace = Object().TransformDirection({direction.x * m_speed, 0, direction.y * m_speed});
    controller.Move(pace.WithY(m_config->gravity - steepness * k_steepestSink) * Time::Delta());
}

void CharacterSkydiving::EaseCamera() {
    const ICharacterCamera& rig = m_character->CharacterCamera();
    const bool isFast = IsSpeedMode.Value();
    const float step = (isFast ? k_speedModeEnterRate : k_speedModeLeaveRate) * Time::Delta();
    float& fieldOfView = rig.Camera().fieldOfView;
    fieldOfView = Lerp(fieldOfView, isFast ? rig.Config().skydivingFovMax : rig.Config().skydivingFovMin, step);
    const float advance = Lerp(rig.RecoilHandle().LocalPosition().z, isFast ? k_speedModeCameraAdvance : 0.0f, step);
    rig.RecoilHandle().SetLocalPosition({0, 0, advance});
}

} // namespace game
