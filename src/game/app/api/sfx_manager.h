#pragma once

#include "game/ai/api/heard_sources.h"
#include "game/core/prelude.h"
#include "platform/audio/audio_source.h"

namespace game {

class GameObjectPool;

using AudioClips = std::span<const AudioClip* const>;

/// Who made a sound, and whether bots are to hear it.
struct SoundOrigin {
    int ownerId = -1;
    Team sourceTeam{};
    /// Bots hear it and the player does not.
    bool onlyForSensors = false;
};

/// How a sound in the world is played.
struct SoundEffectSettings {
    float volume = 1;
    float minDistance = 1;
    /// Beyond this it takes no source at all.
    float maxDistance = 5;
    float delayBeforeDisable = 0.1f;
    bool randomizePitchAndSpread = true;
    bool sendToSensors = false;
    HeardSourcePriorityCategory priorityForAi = HeardSourcePriorityCategory::Danger;
};

struct SoundEffect : SoundEffectSettings {
    std::vector<std::string> tags;
    /// The variants.
    std::vector<const AudioClip*> soundsClips;
    int lastPlayedClipIndex = -1;

    void Describe(Fields& fields);
};

/// Plays a level's sounds at their places, from a pool of sources.
class SFXManager final : public Component {
public:
    static Ref<SFXManager>& Instance();

    /// By the stable hash of a tag; an unknown one does nothing.
    void PlayEffectByTagHashCode(std::int32_t tagHashCode, Vector3 worldPosition, SoundOrigin origin = {});
    void PlayEffect(SoundEffect& effect, Vector3 worldPosition, SoundOrigin origin = {});
    void PlaySoundEffect(const AudioClip* clip, Vector3 worldPosition, const SoundEffectSettings& settings,
                         SoundOrigin origin = {});

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void PlayOnPooledSource(const AudioClip& clip, Vector3 worldPosition, const SoundEffectSettings& settings);
    bool IsEchoOfThisFrame(const AudioClip& clip, Vector3 worldPosition);

    Ref<GameObjectPool> m_poolAudioSources;
    std::vector<SoundEffect> m_soundEffects;
    std::unordered_map<std::int32_t, SoundEffect*> m_lookupTable;
    /// The clips started in this frame and where.
    std::vector<std::pair<const AudioClip*, Vector3>> m_startedThisFrame;
    std::int64_t m_startedInFrame = -1;
};

/// Gives its object back to the pool a moment after its source has fallen silent.
class PooledAudioSource final : public Component {
public:
    AudioSource& Bind(float delayBeforeDisable);
    void Describe(Fields& fields) override { fields.Required("audioSource", m_audioSource); }

private:
    void FrameStep() override;

    Ref<AudioSource> m_audioSource;
    float m_timer = 0;
};

namespace ExtensionAudioSource {

void RandomizeAudioOutput(AudioSource& source);
/// A variant, seldom the one played last. Null without any.
const AudioClip* PickClip(AudioClips clips, int& lastPlayedClipIndex);

/// Plays over whatever the source plays already. Bots hear it if there is a `priorityForAi`.
bool TryPlaySFXEffect(const AudioClip* clip, AudioSource* source,
                      std::optional<HeardSourcePriorityCategory> priorityForAi = {}, SoundOrigin origin = {});
bool TryPlayRandomizeSFXEffect(AudioClips clips, AudioSource* source, int& lastPlayedClipIndex,
                               std::optional<HeardSourcePriorityCategory> priorityForAi = {}, SoundOrigin origin = {});
/// Through the level's `SFXManager`, if it has one.
void PlayRandomizeSFXEffect(AudioClips clips, int& lastPlayedClipIndex, Vector3 worldPosition,
                            const SoundEffectSettings& settings, SoundOrigin origin = {});

} // namespace ExtensionAudioSource

} // namespace game
