/*
 * Runs the shrinking circle of a match, with its wall, its sounds and the damage to this client's
 * characters outside it. The match timer's start launches two sequences: AreaReduction waits and
 * shrinks stage by stage towards centres drawn from the room's seed, and DamageScan goes through
 * the characters and starts or stops a damage sequence for each. The preparing timer's start stops
 * all of this and puts the zone back. The object's horizontal scale is the radius and its position
 * the centre, so movement, damage, sound and shader share one state.
 */
#include "game/world/zone/blue_zone_area.h"

#include "game/app/api/audio_manager.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_damage_listener.h"
#include "game/character/core/api/character_handler.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/world/zone/zone_wall_mesh.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

constexpr float k_minimumInsideRadius = 12;
constexpr float k_voiceBeforeShrink = 5.3f;
constexpr float k_countdownBeforeShrink = 3;
constexpr int k_countdownBeeps = 3;
constexpr std::string_view k_shrinkingVoice = "in_game_zone_is_shrinking";
constexpr std::string_view k_pulseProperty = "_PulseUvYAspectRatio";

float HorizontalDistance(Vector3 a, Vector3 b) {
    // Height is ignored, which makes the zone an upright cylinder.
    return Vector2{a.x - b.x, a.z - b.z}.Length();
}

/// Null in a level loaded without the game's audio.
IAudioManager* AudioIfAny() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IAudioManager>() ? &Game::CoreHandle().AudioManager()
                                                                            : nullptr;
}

ICharacterHandler* LocalUserCharacter() {
    const CharacterData* user = Gameplay().LocalUserCharacterData();
    return user ? user->characterHandler.Get() : nullptr;
}

} // namespace

void ReductionStage::Describe(Fields& fields) {
    fields.Optional("targetScale", targetScale, k_notNegative);
    fields.Optional("delayScaling", delayScaling, k_notNegative);
    fields.Optional("durationScaling", durationScaling, k_notNegative);
    fields.Optional("damageEveryTick", damageEveryTick, k_notNegative);
    fields.Optional("damageTickDuration", damageTickDuration, k_positive);
    // At 0 the damage would repeat without waiting.
    fields.Check(damageTickDuration > 0, "damageTickDuration must be above 0");
}

void BlueZoneArea::Describe(Fields& fields) {
    fields.Required("areaRenderer", m_areaRenderer);
    fields.Optional("sfxSourceEnergyField", m_sfxSourceEnergyField);
    fields.Optional("sfxRotationY", m_sfxRotationY);
    fields.Optional("sfxReductionName", m_sfxReductionName);
    fields.Optional("initialScale", m_initialScale, k_positive);
    fields.Optional("firstStageRandomPosMultRadius", m_firstStageRandomPosMultRadius, k_fraction);
    fields.Optional("reductionStages", m_reductionStages);
}

Vector3 BlueZoneArea::OriginArea() {
    return Exists() ? Instance()->Object().Position() : Vector3::Zero();
}

bool BlueZoneArea::PointIsInside(Vector3 point) {
    // The bots ask this of everything they see or hear: the zone is looked up once.
    const BlueZoneArea* zone = Instance().Get();
    // Without a zone, everywhere counts as inside.
    if (!zone)
        return true;
    // Near the end this is more lenient than IsInside, which decides damage: at a radius of 5, a
    // point 10 away is inside here but outside there.
    return HorizontalDistance(point, zone->Object().Position()) <
           std::max(zone->CurrentRadius(), k_minimumInsideRadius);
}

float BlueZoneArea::Radius() {
    return Exists() ? Instance()->CurrentRadius() : 0;
}

int BlueZoneArea::StagesBegun() {
    // Gives 0 before the first stage and 1 from the start of its waiting time, since the index is
    // set before the wait.
    return Exists() ? Instance()->m_currentStage + 1 : 0;
}

uint8_t BlueZoneArea::BaseSeed(std::optional<uint8_t> roomSeed, int round) {
    // The sum wraps within a byte, as every client's does.
    return static_cast<uint8_t>(std::max(1, roomSeed.value_or(1) + round));
}

float BlueZoneArea::CurrentRadius() const {
    return Object().LocalScale().x;
}

const ReductionStage* BlueZoneArea::CurrentStage() const {
    return m_currentStage >= 0 ? &m_reductionStages[m_currentStage] : nullptr;
}

void BlueZoneArea::OnCreate() {
    // A zone that fails to claim the place stops here, and the later callbacks compare against
    // Instance() for the same reason.
    if (!ClaimSingleton(*this))
        return;
    // Kept because shrinking moves the object and ResetZone has to bring it back.
    m_startPosition = Object().Position();
    m_damageByCharacter.reserve(16);
    m_wallMesh = std::make_unique<platform::Mesh>(MakeZoneWallMesh());
    // The renderer is handed a plain pointer, so m_wallMesh must keep the mesh alive for as long
    // as it is drawn.
    m_areaRenderer->SetMesh(m_wallMesh.get());
}

void BlueZoneArea::OnDestroy() {
    if (Instance() == this)
        Instance() = nullptr;
}

void BlueZoneArea::OnEnable() {
    if (Instance() != this)
        return;
    SetRadius(m_initialScale);
    UpdatePulseUvYAspectRatio();
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    Runner().WhenGameLaunched(this, &BlueZoneArea::HookMatch);
}

void BlueZoneArea::OnDisable() {
    if (Instance() != this)
        return;
    // Set along with the material; otherwise UpdatePulseUvYAspectRatio would compare against a
    // value the shader no longer holds and could skip a needed write.
    m_lastShaderValue = 1;
    m_areaRenderer->OwnMaterial().SetFloat(k_pulseProperty, 1);
    StopAllSequences();
    Unhook();
}

void BlueZoneArea::HookMatch() {
    // A second call would add every timer handler twice.
    if (m_isHooked)
        return;
    m_isHooked = true;
    FollowTimers();
}

void BlueZoneArea::FollowTimers() {
    const IGameMode* mode = RunningMode();
    if (!mode)
        return;
    if (CountdownTimerNetwork* timer = mode->TryGetGameModeTimer()) {
        m_matchTimer = timer;
        timer->OnStartEvent.Add(this, &BlueZoneArea::StartZone);
        // The timer's stop ends only the shrinking. The scan goes on, but DamageCharacter ends
        // itself after its wait while the timer is off.
        timer->OnStopEvent.Add(this, &BlueZoneArea::StopAreaReductionProcessing);
        // The timer may already be running when the zone hooks up, and its start event is then
        // past.
        if (timer->IsOn())
            StartZone();
    }
    // Handled after the match timer, so if both are on, ResetZone undoes what StartZone has just
    // begun.
    if (CountdownTimerNetwork* timer = mode->TryGetGameModePreparingTimer()) {
        m_preparingTimer = timer;
        timer->OnStartEvent.Add(this, &BlueZoneArea::ResetZone);
        if (timer->IsOn())
            ResetZone();
    }
}

void BlueZoneArea::Unhook() {
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>())
        Runner().OnGameLaunchedEvent.Remove(this, &BlueZoneArea::HookMatch);
    // A timer that no longer exists is skipped, as there is nothing left to detach from.
    if (CountdownTimerNetwork* timer = m_matchTimer) {
        timer->OnStartEvent.Remove(this, &BlueZoneArea::StartZone);
        timer->OnStopEvent.Remove(this, &BlueZoneArea::StopAreaReductionProcessing);
    }
    if (CountdownTimerNetwork* timer = m_preparingTimer)
        timer->OnStartEvent.Remove(this, &BlueZoneArea::ResetZone);
    m_matchTimer = nullptr;
    m_preparingTimer = nullptr;
    m_isHooked = false;
}

void BlueZoneArea::StopAllSequences() {
    StopAreaReductionProcessing();
    StopSfxEffectReductionOfAreaProcessing();
    m_scan.Stop();
    for (auto& [id, damage] : m_damageByCharacter)
        damage.Stop();
    m_damageByCharacter.clear();
}

void BlueZoneArea::ResetZone() {
    // Must come before the stage goes back to -1: a running DamageCharacter reads CurrentStage()
    // without a null check inside its loop.
    StopAllSequences();
    m_currentStage = -1;
    m_targetPoints.clear();
    SetRadius(m_initialScale);
    Object().SetPosition(m_startPosition);
    UpdatePulseUvYAspectRatio();
}

void BlueZoneArea::StartZone() {
    StartAreaReductionProcessing();
    m_scan.Stop();
    m_scan = Start(DamageScan());
}

void BlueZoneArea::StartAreaReductionProcessing() {
    StopAreaReductionProcessing();
    m_reduction = Start(AreaReduction());
}

void BlueZoneArea::StopAreaReductionProcessing() {
    m_reduction.Stop();
}

void BlueZoneArea::SetRadius(float radius) {
    const Vector3 scale = Object().LocalScale();
    // The vertical scale is kept, so the wall stays as tall while it closes in.
    Object().SetLocalScale({radius, scale.y, radius});
}

bool BlueZoneArea::IsInside(Vector3 point) const {
    return HorizontalDistance(point, Object().Position()) < CurrentRadius();
}

Vector2 BlueZoneArea::GetRandomPointOnCircle(float radius, uint8_t seed) {
    SeededRandom random(seed);
    // The angle is drawn first and the distance second; swapping the draws would move the centres
    // for the same seed.
    const auto angle = static_cast<float>(2 * std::numbers::pi * random.NextDouble());
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius. Without it they would crowd the middle.
    const float distance = std::sqrt(static_cast<float>(random.NextDouble())) * radius;
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

void BlueZoneArea::GenerateRandomTargetPoints() {
    const Room* room = Net().CurrentRoom();
    const int round =
        Game::HasCoreHandle() && Game::CoreHandle().Has<GameplayData>() ? Gameplay().CurrentRound.Value() : 0;
    const uint8_t base = BaseSeed(room ? std::optional(NetworkingRoom::GetSeedForRandom(room)) : std::nullopt, round);
    const float height = Object().Position().y;
    m_targetPoints.clear();
    float previousRadius = m_initialScale;
    // The first centre is drawn around the world's origin, the others around the centre before.
    Vector3 centre{0, height, 0};
    for (std::size_t stage = 0; stage < m_reductionStages.size(); ++stage) {
        const float targetScale = m_reductionStages[stage].targetScale;
        // The centre may shift by no more than the radius shrinks. From 100 to 60 the offset is at
        // most 40, and 40 + 60 still fits in 100. The first stage is held to a fraction of that.
        const float freeRadius = (previousRadius - targetScale) * (stage == 0 ? m_firstStageRandomPosMultRadius : 1);
        // Each stage has its own seed, wrapped to a byte, so its offset direction does not depend
        // on how many numbers earlier stages drew.
        const Vector2 offset = GetRandomPointOnCircle(freeRadius, static_cast<uint8_t>(base + stage));
        centre = Vector3{centre.x + offset.x, height, centre.z + offset.y};
        m_targetPoints.push_back(centre);
        previousRadius = targetScale;
    }
}

Sequence BlueZoneArea::AreaReduction() {
    if (m_reductionStages.empty())
        co_return;
    GenerateRandomTargetPoints();
    for (std::size_t stage = 0; stage < m_reductionStages.size(); ++stage) {
        // Set before the wait, so this stage's damage already applies during its delay. After the
        // last stage the index stays, and so does that stage's damage.
        m_currentStage = static_cast<int>(stage);
        const ReductionStage& current = m_reductionStages[stage];
        const Vector3 target{m_targetPoints[stage].x, Object().Position().y, m_targetPoints[stage].z};
        co_await WaitBeforeStage(current);
        co_await Shrink(current, target);
    }
}

// The stage is taken by value, so the sequence keeps its own copy across the frames it waits.
Sequence BlueZoneArea::WaitBeforeStage(ReductionStage stage) {
    const double start = Time::Real();
    bool voicePlayed = false;
    for (;;) {
        // Measured against the real clock and not summed up from frames, so slow frames do not
        // lengthen the wait.
        const double left = stage.delayScaling - (Time::Real() - start);
        if (left <= 0)
            co_return;
        IAudioManager* audio = AudioIfAny();
        // Tried again each frame while another prioritized sound plays, so the voice may come
        // late, or not at all if that sound outlasts the wait.
        if (audio && left <= k_voiceBeforeShrink && !voicePlayed && !audio->ExistsPlayingPrioritizedSound()) {
            audio->PlaySoundWithPriority(k_shrinkingVoice, SoundPriority::_1);
            voicePlayed = true;
        }
        // Three beeps a second apart fill the last three seconds. With a delay of only 2 they
        // start at once and run on into the shrinking, as they have a sequence of their own.
        if (left <= k_countdownBeforeShrink && !m_countdown.IsRunning())
            PlaySfxReductionOfAreaCountdown();
        co_await NextFrame();
    }
}

Sequence BlueZoneArea::Shrink(ReductionStage stage, Vector3 target) {
    if (stage.durationScaling <= 0)
        co_return;
    const double start = Time::Real();
    const float fromRadius = CurrentRadius();
    const Vector3 fromCentre = Object().Position();
    for (float t = 0; t < stage.durationScaling;) {
        co_await NextFrame();
        t = std::min(static_cast<float>(Time::Real() - start), stage.durationScaling);
        const float progress = std::clamp(t / stage.durationScaling, 0.0f, 1.0f);
        // Radius and centre move by the same progress from the values held at the start, so a
        // target circle within the current one is never left on the way. From 100 to 60 over 20
        // seconds, the radius is 90 after 5.
        SetRadius(std::lerp(fromRadius, stage.targetScale, progress));
        Object().SetPosition(Lerp(fromCentre, target, progress));
        UpdatePulseUvYAspectRatio();
    }
}

void BlueZoneArea::PlaySfxReductionOfAreaCountdown() {
    m_countdown.Stop();
    m_countdown = Start(CountdownSounds());
}

void BlueZoneArea::StopSfxEffectReductionOfAreaProcessing() {
    m_countdown.Stop();
}

Sequence BlueZoneArea::CountdownSounds() {
    for (int beep = 0; beep < k_countdownBeeps; ++beep) {
        if (IAudioManager* audio = AudioIfAny())
            audio->PlaySound(m_sfxReductionName);
        co_await RealSeconds(1);
    }
}

Sequence BlueZoneArea::DamageScan() {
    for (;;) {
        // From the last record to the first, one a frame; the list may change on the way.
        for (auto index = std::ssize(Gameplay().CharactersData()) - 1; index >= 0; --index) {
            // Fetched anew after each wait, and the index checked again, since the list may have
            // become shorter in the meantime.
            const auto& records = Gameplay().CharactersData();
            if (index < std::ssize(records))
                CheckAndApplyDamageToLocalCharacter(*records[index]);
            co_await NextFrame();
        }
        // With no characters the inner loop never waits; without this line the sequence would spin
        // forever inside one frame.
        co_await NextFrame();
    }
}

void BlueZoneArea::CheckAndApplyDamageToLocalCharacter(CharacterData& character) {
    const ICharacterHandler* handler = character.characterHandler.Get();
    // Each client deals only with its own living characters; for others, a sequence left from
    // before is stopped.
    if (!handler || !handler->IsLocalActor() || !character.IsLive())
        return StopDamageLocalCharacterProcessing(character);
    if (IsInside(handler->Root().Position()))
        StopDamageLocalCharacterProcessing(character);
    else
        StartDamageLocalCharacterProcessing(character);
}

void BlueZoneArea::StartDamageLocalCharacterProcessing(CharacterData& character) {
    SequenceHandle& damage = m_damageByCharacter[character.id];
    // A sequence already running is left alone. Restarting it on each scan would begin the tick's
    // wait anew and keep putting the damage off.
    if (!damage.IsRunning())
        damage = Start(DamageCharacter(&character));
}

void BlueZoneArea::StopDamageLocalCharacterProcessing(const CharacterData& character) {
    if (const auto damage = m_damageByCharacter.find(character.id); damage != m_damageByCharacter.end())
        damage->second.Stop();
}

Sequence BlueZoneArea::DamageCharacter(Ref<CharacterData> character) {
    if (!CurrentStage())
        co_return;
    for (;;) {
        // The wait comes first, so a character that is seen back inside before the tick ends takes
        // no damage. The stage is read anew each time, and a new stage's values apply without a
        // restart.
        co_await RealSeconds(CurrentStage()->damageTickDuration);
        ICharacterHandler* handler = character ? character->characterHandler.Get() : nullptr;
        if (!handler)
            co_return;
        const CountdownTimerNetwork* timer = m_matchTimer.Get();
        // Checked after the wait, during which the character may have died or changed hands, or
        // the match timer stopped.
        if (!handler->IsLocalActor() || !character->IsLive() || (timer && !timer->IsOn()))
            co_return;
        if (ICharacterDamageListener* listener = handler->DamageListener())
            listener->TryApplyDamageFromEnvironment(CurrentStage()->damageEveryTick, DamageSourceType::BlueZone);
    }
}

void BlueZoneArea::FrameStep() {
    if (!Game::HasCoreHandle() || Instance() != this)
        return;
    UpdateWallSound();
    UpdateInsideFlag();
}

void BlueZoneArea::UpdateWallSound() {
    if (!m_sfxSourceEnergyField)
        return;
    // Full volume down to a radius of 1, then fading with it: a radius of 0.4 plays at 0.4.
    m_sfxSourceEnergyField->volume = std::min(CurrentRadius(), 1.0f);
    const ILocalCamera* camera = ILocalCamera::Current();
    if (!LocalUserCharacter() || !camera || !m_sfxRotationY)
        return;
    m_sfxSourceEnergyField->SetEnabled(true);
    m_sfxSourceEnergyField->Object().SetLocalPosition({0, 0, 1});
    // The hum comes from the stretch of wall that lies towards the camera.
    const Vector3 eye = camera->Camera().Object().Position();
    Transform& pivot = *m_sfxRotationY;
    const Vector3 centre = pivot.Position();
    pivot.SetPosition({centre.x, eye.y, centre.z});
    const Vector3 towards{eye.x - centre.x, 0, eye.z - centre.z};
    // With the camera almost on the zone's axis there is no direction to look in, so the last
    // rotation stays.
    if (towards.SqrLength() > 1e-6f)
        pivot.SetRotation(Quaternion::LookRotation(towards));
}

void BlueZoneArea::UpdateInsideFlag() const {
    const ILocalCamera* camera = ILocalCamera::Current();
    ICharacterHandler* user = LocalUserCharacter();
    if (!camera || !user || !camera->SpectatedCharacterData.Value())
        return;
    // Judged at the camera and not at the character, so while another is spectated the flag
    // follows the view.
    user->InsideBlueArea.Set(IsInside(camera->Camera().Object().Position()));
}

void BlueZoneArea::UpdatePulseUvYAspectRatio() {
    // The floor avoids a division by 0 and caps the value at 10000; a radius of 50 gives 2.
    const float value = 100 / std::max(CurrentRadius(), 0.01f);
    // An unchanged radius costs no material write.
    if (value == m_lastShaderValue)
        return;
    m_lastShaderValue = value;
    m_areaRenderer->OwnMaterial().SetFloat(k_pulseProperty, value);
}

} // namespace game
