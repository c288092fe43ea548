/*
 * Plays positioned sound effects on pooled sources and tells the bots about them. A request comes
 * in by tag hash or with a clip of its own; it is first reported to the sensors, then dropped if
 * the listener is out of range or the sound is meant for sensors only. What is left passes the
 * echo check and takes a source from the pool, which switches itself off some time after the clip
 * has ended. The ExtensionAudioSource helpers pick clips so that repeats are rare, and can also
 * play on a source the caller already has.
 */
#include "game/app/api/sfx_manager.h"

#include "game/app/api/game.h"
#include "game/core/network/string_stable_hash.h"
#include "game/core/pools/game_object_pool.h"
#include "game/core/singleton.h"
#include "game/match/api/game_processor.h"

namespace game {
namespace {

constexpr float k_plainSpread = 135;
constexpr int k_drawsForAnotherClip = 3;

/// Tells the bots, which hear a sound whether or not the player does.
void Report(const SoundEffectSettings& settings, Vector3 position, SoundOrigin origin) {
    if (settings.sendToSensors)
        RegisterHeardSource({position, settings.volume, settings.minDistance, settings.maxDistance, origin.ownerId,
                             settings.priorityForAi, origin.sourceTeam});
}

// The limit is inclusive: with a maxDistance of 30 a sound exactly 30 away is still played.
bool IsAudible(const SoundEffectSettings& settings, Vector3 position, SoundOrigin origin) {
    return !origin.onlyForSensors &&
           Distance(Game::CoreHandle().AudioListenerTransform().Position(), position) <= settings.maxDistance;
}

} // namespace

void SoundEffect::Describe(Fields& fields) {
    fields.Required("tags", tags);
    fields.Required("soundsClips", soundsClips);
    fields.Optional("volume", volume);
    fields.Optional("minDistance", minDistance);
    fields.Optional("maxDistance", maxDistance);
    fields.Optional("delayBeforeDisable", delayBeforeDisable);
    fields.Optional("randomizePitchAndSpread", randomizePitchAndSpread);
    fields.Optional("sendToSensors", sendToSensors);
    fields.Optional("priorityForAi", priorityForAi);
}

Ref<SFXManager>& SFXManager::Instance() {
    return Singleton<SFXManager>::Get();
}

void SFXManager::Describe(Fields& fields) {
    fields.Required("poolAudioSources", m_poolAudioSources);
    fields.Required("soundEffects", m_soundEffects);
}

// The early returns leave the lookup table empty and the unload handler unregistered, so such an
// instance plays nothing by tag.
void SFXManager::OnCreate() {
    if (!Game::HasCoreHandle() || m_soundEffects.empty())
        return Object().Destroy();
    if (!ClaimSingleton(*this))
        return;
    // The table points into m_soundEffects, which therefore must not grow or be replaced
    // afterwards. If two effects share a tag, the later one wins.
    for (SoundEffect& effect : m_soundEffects)
        for (const std::string& tag : effect.tags)
            m_lookupTable[StringStableHash::ComputeStableHash(tag)] = &effect;
    // Sounds still running when a level starts to unload are handed back to the pool at once. The
    // handler is added only if a game processor exists by now.
    if (Game::CoreHandle().Has<IGameProcessor>())
        Game::CoreHandle().GameProcessor().OnGameModeLevelUnloadStartEvent.Add(
            this, [this] { m_poolAudioSources->ReleaseAll(); });
}

// An unknown hash is ignored altogether: nothing is played and the bots hear nothing.
void SFXManager::PlayEffectByTagHashCode(std::int32_t tagHashCode, Vector3 worldPosition, SoundOrigin origin) {
    if (const auto found = m_lookupTable.find(tagHashCode); found != m_lookupTable.end())
        PlayEffect(*found->second, worldPosition, origin);
}

// The report comes before the range check and does not depend on a clip being found. A clip is
// drawn only for an audible effect, so lastPlayedClipIndex does not move for the others.
void SFXManager::PlayEffect(SoundEffect& effect, Vector3 worldPosition, SoundOrigin origin) {
    Report(effect, worldPosition, origin);
    if (!IsAudible(effect, worldPosition, origin))
        return;
    if (const AudioClip* clip = ExtensionAudioSource::PickClip(effect.soundsClips, effect.lastPlayedClipIndex))
        PlayOnPooledSource(*clip, worldPosition, effect);
}

void SFXManager::PlaySoundEffect(const AudioClip* clip, Vector3 worldPosition, const SoundEffectSettings& settings,
                                 SoundOrigin origin) {
    // Unlike an effect without clips in PlayEffect, a null clip is not reported to the bots
    // either.
    if (!clip)
        return;
    Report(settings, worldPosition, origin);
    if (IsAudible(settings, worldPosition, origin))
        PlayOnPooledSource(*clip, worldPosition, settings);
}

// A shotgun's pellets strike together: the same sound started again and again in one frame, side by side, adds up in
// step to many times its loudness and clips, while it is heard as one blow. Within a frame a clip starts once in each
// neighbourhood; the senses still hear every hit.
bool SFXManager::IsEchoOfThisFrame(const AudioClip& clip, Vector3 worldPosition) {
    constexpr float k_neighbourhood = 4;
    if (std::exchange(m_startedInFrame, Time::FrameCount()) != m_startedInFrame)
        m_startedThisFrame.clear();
    const bool isEcho = std::ranges::any_of(m_startedThisFrame, [&](const auto& started) {
        return started.first == &clip && Distance(started.second, worldPosition) < k_neighbourhood;
    });
    // Only sounds that really start are recorded, so echoes do not widen the neighbourhood. With
    // hits at 0, 3 and 6 along a line in one frame, the first starts, the second is its echo, and
    // the third starts too, being 6 away from the first.
    if (!isEcho)
        m_startedThisFrame.emplace_back(&clip, worldPosition);
    return isEcho;
}

void SFXManager::PlayOnPooledSource(const AudioClip& clip, Vector3 worldPosition, const SoundEffectSettings& settings) {
    // Checked before the pool is touched, so that an echo does not use up a source.
    if (IsEchoOfThisFrame(clip, worldPosition))
        return;
    AudioSource& source = m_poolAudioSources->Get()->Require<PooledAudioSource>().Bind(settings.delayBeforeDisable);
    source.Object().SetPosition(worldPosition);
    source.minDistance = settings.minDistance;
    source.maxDistance = settings.maxDistance;
    source.volume = settings.volume;
    // Spread and pitch are written on each use because a pooled source keeps what it was last
    // given, such as a random pitch of 1.07. The randomizing must follow, as it overwrites both.
    source.spread = k_plainSpread;
    source.SetPitch(1);
    if (settings.randomizePitchAndSpread)
        ExtensionAudioSource::RandomizeAudioOutput(source);
    source.SetClip(&clip);
    source.SetLooping(false);
    source.Play();
}

AudioSource& PooledAudioSource::Bind(float delayBeforeDisable) {
    m_timer = delayBeforeDisable;
    return *m_audioSource;
}

void PooledAudioSource::FrameStep() {
    if (!m_audioSource->IsPlaying() && (m_timer -= Time::UnscaledDelta()) <= 0)
        Object().SetActive(false);
}

void ExtensionAudioSource::RandomizeAudioOutput(AudioSource& source) {
    source.SetPitch(Rng().Range(0.92f, 1.1f));
    source.spread = Rng().Range(0.98f, 1.25f);
}

// Draws up to three times for an index other than the last one, then settles for the first clip.
// With two clips each draw repeats with a chance of one half, so one call in eight ends there. A
// null entry is replaced by the first clip, a single clip needs no draw, and an empty list gives
// null; callers must expect null, as the first clip may be null itself.
const AudioClip* ExtensionAudioSource::PickClip(AudioClips clips, int& lastPlayedClipIndex) {
    for (int draw = 0; draw < k_drawsForAnotherClip && clips.size() > 1; ++draw) {
        const int index = Rng().Index(clips.size());
        if (std::exchange(lastPlayedClipIndex, index) != index)
            return clips[index] ? clips[index] : clips.front();
    }
    return clips.empty() ? nullptr : clips.front();
}

// Plays on the caller's own source, without the range and echo checks of SFXManager. Bots are told
// only if a priority is given, with volume and distances read from the source. False means that
// the clip or the source was null, and then nothing is reported.
bool ExtensionAudioSource::TryPlaySFXEffect(const AudioClip* clip, AudioSource* source,
                                            std::optional<HeardSourcePriorityCategory> priorityForAi,
                                            SoundOrigin origin) {
    if (!clip || !source)
        return false;
    source->SetLooping(false);
    source->PlayOneShot(clip);
    if (priorityForAi)
        RegisterHeardSource({source->Object().Position(), source->volume, source->minDistance, source->maxDistance,
                             origin.ownerId, *priorityForAi, origin.sourceTeam});
    return true;
}

// The clip is drawn before the source is checked, so lastPlayedClipIndex can move even when the
// result is false.
bool ExtensionAudioSource::TryPlayRandomizeSFXEffect(AudioClips clips, AudioSource* source, int& lastPlayedClipIndex,
                                                     std::optional<HeardSourcePriorityCategory> priorityForAi,
                                                     SoundOrigin origin) {
    return TryPlaySFXEffect(PickClip(clips, lastPlayedClipIndex), source, priorityForAi, origin);
}

void ExtensionAudioSource::PlayRandomizeSFXEffect(AudioClips clips, int& lastPlayedClipIndex, Vector3 worldPosition,
                                                  const SoundEffectSettings& settings, SoundOrigin origin) {
    // Without a manager no clip is drawn, and lastPlayedClipIndex stays as it is.
    if (SFXManager* manager = SFXManager::Instance())
        manager->PlaySoundEffect(PickClip(clips, lastPlayedClipIndex), worldPosition, settings, origin);
}

} // namespace game
