/*
 * Plays sounds and music by name and keeps the mixer in step with the player's volume settings.
 * The constructor builds the name tables from the audio list and subscribes to the settings. Short
 * sounds share one source, loops and sounds with a start time take sources from two growing lists,
 * and music goes to a separate player. The sources sit on one object that outlives scene changes.
 * Unknown names are mostly logged and otherwise ignored, so a missing sound does not stop the
 * caller.
 */
#include "game/app/audio/audio_manager.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "platform/scene/scenes.h"

namespace game {
namespace {

constexpr float k_muffledGainDecibels = 6;
constexpr float k_muffledCutoff = 676;

// Turns a linear share into decibels: 1 gives 0, 0.5 about -6 and 0.1 gives -20. Shares up to
// 0.001 count as off, which also keeps zero away from the logarithm.
float Value01ToVolume(float value) {
    constexpr float quietest = 0.001f;
    return value <= quietest ? AudioMixer::k_offDecibels : 20 * std::log10(value);
}

// An empty name means that no sound is wanted and gives null without an error. The result points
// into the map.
const AudioData* FindOrComplain(const TextMap<AudioData>& entries, std::string_view name, std::string_view complaint) {
    const auto found = entries.find(name);
    if (found == entries.end() && !name.empty())
        LogError("{}{}", complaint, name);
    return found == entries.end() ? nullptr : &found->second;
}

AudioSource* FindPlaying(std::span<const Ref<AudioSource>> sources, std::string_view name) {
    for (AudioSource* source : sources)
        if (source->IsPlaying() && source->Clip()->Name() == name)
            return source;
    return nullptr;
}

} // namespace

// The other two members are built from `m_object`, so it has to be declared before them in the
// class.
AudioManager::AudioManager()
    : m_object(&GameObject::Create("Audio")), m_soundSource(&m_object->Add<AudioSource>()), m_musicPlayer(*m_object) {
    Scenes::KeepAcrossScenes(*m_object);
    if (const AudioConfig* config = LoadAsset<AudioConfig>("AudioConfig")) {
        m_sounds = AudioConfig::ByName(config->sounds);
        m_music = AudioConfig::ByName(config->music);
        // The authored gain has a field apart from the user's volume, so `ApplyVolumeSettings`
        // does not overwrite it.
        Service<AudioMixer>()[MixerGroup::Sound].gainDecibels = config->soundGainDecibels;
    } else {
        LogError("Can't find audio list");
    }

    const Settings& settings = Game::CoreHandle().Session().Settings;
    // Adds one subscription per value. The inner lambda captures nothing; `this` only marks the
    // owner of the subscription.
    const auto follow = [this](const auto&... values) {
        (values.OnChangedEvent.Add(this, [] { ApplyVolumeSettings(); }), ...);
    };
    follow(settings.SoundOn, settings.MusicOn, settings.SoundVolume, settings.MusicVolume);
    // The events report changes only, so the stored settings are applied once here.
    ApplyVolumeSettings();
}

// Works out both groups afresh whichever setting changed. A switch that is off counts as volume 0;
// a music volume of 0.4 gives about -8 decibels.
void AudioManager::ApplyVolumeSettings() {
    const Settings& settings = Game::CoreHandle().Session().Settings;
    AudioMixer& mixer = Service<AudioMixer>();
    mixer[MixerGroup::Sound].volumeDecibels =
        Value01ToVolume(settings.SoundOn.Value() ? settings.SoundVolume.Value() : 0);
    mixer[MixerGroup::Music].volumeDecibels =
        Value01ToVolume(settings.MusicOn.Value() ? settings.MusicVolume.Value() : 0);
}

const AudioData* AudioManager::FindSound(std::string_view name, std::string_view complaint) const {
    return FindOrComplain(m_sounds, name, complaint);
}

const AudioData* AudioManager::FindMusic(std::string_view name) const {
    return FindOrComplain(m_music, name, "There is no music with name ");
}

// Returns the clip's length, so that a caller can time what follows, or 0 for a sound that was not
// found.
float AudioManager::PlaySound(std::string_view soundName) {
    const AudioData* sound = FindSound(soundName);
    if (!sound)
        return 0;
    m_soundSource->PlayOneShot(sound->clip, sound->volume);
    return sound->clip->Length();
}

float AudioManager::GetDurationSound(std::string_view soundName) const {
    // Looks in the table directly, so that an unknown name gives 0 without an error in the log.
    const auto found = m_sounds.find(soundName);
    return found == m_sounds.end() ? 0 : found->second.clip->Length();
}

void AudioManager::PlaySoundRepeating(std::string soundName, float time, int times) {
    // `time` is divided among the repeats: 3 seconds and 6 times play at 0, 0.5 and so on up to
    // 2.5. With 0 times the loop does not run, so the quotient is not used.
    StartSequence(*this, Repeat(std::move(soundName), time / static_cast<float>(times), times));
}

// Takes the name by value, because the sequence runs on after the caller's string may be gone.
Sequence AudioManager::Repeat(std::string soundName, float interval, int times) {
    for (int i = 0; i < times; ++i) {
        PlaySound(soundName);
        co_await Seconds(interval);
    }
}

void AudioManager::PlaySoundWithPriority(std::string_view soundName, SoundPriority priority) {
    // A smaller enum value is the more urgent. With 2 pending, a 3 is dropped, while a 1 or
    // another 2 replaces it.
    if (ExistsPlayingPrioritizedSound() && priority > m_pendingPriority)
        return;
    m_pendingPriority = priority;
    m_prioritizedSound.Stop();
    // The start is put off by a frame, so a request that is replaced before then is not heard at
    // all. The name is copied because the view may not last that long.
    m_prioritizedSound = StartSequence(*this, PlayNextFrame(std::string(soundName)));
}

Sequence AudioManager::PlayNextFrame(std::string soundName) {
    co_await NextFrame();
    PlaySound(soundName);
}

// Reuses the first silent source and adds one only when all are busy, so a list grows to the
// largest number of sounds played at once.
AudioSource& AudioManager::PlayOnFreeSource(Sources& sources, const AudioData& sound, bool loop, float startTime) {
    const auto free =
        std::ranges::find_if(sources, [](const Ref<AudioSource>& source) { return !source->IsPlaying(); });
    AudioSource& source = *(free != sources.end() ? *free : sources.emplace_back(&m_object->Add<AudioSource>()));
    // The timer of a loop that was stopped early must not end the next one.
    KillTweens(source);
    source.Stop();
    source.SetClip(sound.clip);
    source.SetLooping(loop);
    source.SetPlayTime(startTime);
    source.volume = sound.volume;
    // The source may last have served a loop that `SetLoopMuted` silenced.
    source.isMuted = false;
    source.Play();
    return source;
}

void AudioManager::PlaySoundLooped(std::string_view soundName, float duration) {
    if (const AudioData* sound = FindSound(soundName)) {
        AudioSource& source = PlayOnFreeSource(m_loopSources, *sound, true, 0);
        // The timer is tied to the source, which is how `KillTweens` finds it when the source is
        // reused.
        TweenDelay(source, duration).OnComplete(&source, &AudioSource::Stop);
    }
}

// Ends the first playing loop of that name; a second one with the same name needs another call.
void AudioManager::StopSoundLooped(std::string_view soundName) {
    if (AudioSource* source = FindPlaying(m_loopSources, soundName))
        source->Stop();
}

void AudioManager::SetLoopMuted(std::string_view soundName, bool muted) {
    if (AudioSource* source = FindPlaying(m_loopSources, soundName))
        source->isMuted = muted;
}

// The source is lent: once it falls silent a later call may give it another clip, so a caller
// should not keep hold of it.
AudioSource* AudioManager::PlayOneShotFromTime(std::string_view soundName, float startTime) {
    const AudioData* sound = FindSound(soundName, "No sound found with name ");
    return sound ? &PlayOnFreeSource(m_oneShotSources, *sound, false, startTime) : nullptr;
}

void AudioManager::StopOneShot(std::string_view soundName) {
    // Stops every playing copy. The loop ends because a stopped source no longer counts as
    // playing.
    while (AudioSource* source = FindPlaying(m_oneShotSources, soundName))
        source->Stop();
}

void AudioManager::PlayMusic(std::string_view musicName, float time, bool loop) {
    // An unknown name leaves the current music as it is. The list's own volume travels inside
    // `*music`, and the 1 takes the place of the volume that the fading variants let the caller
    // choose.
    if (const AudioData* music = FindMusic(musicName))
        m_musicPlayer.Play({*music, 1, time, loop});
}

void AudioManager::PlayMusicFade(std::string_view musicName, float transitionTime, float volume, float time,
                                 bool loop) {
    if (const AudioData* music = FindMusic(musicName))
        m_musicPlayer.FadeThroughSilence({*music, volume, time, loop}, transitionTime);
}

void AudioManager::PlayMusicCrossFade(std::string_view musicName, float transitionTime, float volume, float time,
                                      bool loop) {
    if (const AudioData* music = FindMusic(musicName))
        m_musicPlayer.CrossFade({*music, volume, time, loop}, transitionTime);
}

// Changes gain and cutoff but not `volumeDecibels`, so the effect and the user's volume can change
// in either order.
void AudioManager::EnableMusicAudioMixerSfxEffects(bool enable) {
    AudioMixer::Group& music = Service<AudioMixer>()[MixerGroup::Music];
    music.gainDecibels = enable ? k_muffledGainDecibels : 0;
    music.cutoff = enable ? k_muffledCutoff : AudioMixer::k_openCutoff;
}

// Empty when the music player has no clip playing.
std::string_view AudioManager::CurrentMusicNamePlaying() const {
    const AudioClip* clip = m_musicPlayer.Playing();
    return clip ? std::string_view(clip->Name()) : std::string_view();
}

} // namespace game
