/*
 * Declares the audio service behind IAudioManager: sounds and music are asked for by name, with a
 * separate table of AudioData for each kind. Fading out, volume tweens and the question whether
 * music is playing go straight to MusicPlayer, which handles the turns between pieces. Loops and
 * one-shots keep separate lists of sources, and a prioritized sound counts as playing for as long
 * as its sequence runs.
 */
#pragma once

#include "game/app/api/audio_manager.h"
#include "game/app/audio/music_player.h"

namespace game {

class AudioManager final : public IAudioManager {
public:
    AudioManager();

    using IAudioManager::PlaySound;
    float PlaySound(std::string_view soundName) override;
    float GetDurationSound(std::string_view soundName) const override;
    /// Plays it `times` times, evenly over `time`.
    void PlaySoundRepeating(std::string soundName, float time, int times);

    void PlaySoundWithPriority(std::string_view soundName, SoundPriority priority) override;
    bool ExistsPlayingPrioritizedSound() const override { return m_prioritizedSound.IsRunning(); }

    void PlaySoundLooped(std::string_view soundName, float duration) override;
    void StopSoundLooped(std::string_view soundName) override;
    void MuteLoopedSound(std::string_view soundName) override { SetLoopMuted(soundName, true); }
    void UnmuteLoopedSound(std::string_view soundName) override { SetLoopMuted(soundName, false); }

    AudioSource* PlayOneShotFromTime(std::string_view soundName, float startTime) override;
    void StopOneShot(std::string_view soundName) override;

    void PlayMusic(std::string_view musicName, float time, bool loop) override;
    void PlayMusicFade(std::string_view musicName, float transitionTime, float volume, float time, bool loop) override;
    void PlayMusicCrossFade(std::string_view musicName, float transitionTime, float volume, float time,
                            bool loop) override;
    void StopMusicFadeOut(float transitionTime) override { m_musicPlayer.FadeOut(transitionTime); }
    // The two floats change places here: the interface puts the duration first, MusicPlayer the
    // volume. Passed in the wrong order they would still compile.
    void TweenAudioSourceVolume(float duration, float targetVolume) override {
        m_musicPlayer.TweenVolume(targetVolume, duration);
    }
    void EnableMusicAudioMixerSfxEffects(bool enable) override;

    // Looks at the current source alone: a piece that a cross-fade is sending out no longer
    // counts, while one fading to silence does until it stops.
    bool CurrentMusicSourcePlaying() const override { return m_musicPlayer.Playing() != nullptr; }
    std::string_view CurrentMusicNamePlaying() const override;

private:
    using Sources = std::vector<Ref<AudioSource>>;

    static void ApplyVolumeSettings();
    const AudioData* FindSound(std::string_view name,
                               std::string_view complaint = "There is no sound with name ") const;
    const AudioData* FindMusic(std::string_view name) const;
    AudioSource& PlayOnFreeSource(Sources& sources, const AudioData& sound, bool loop, float startTime);
    void SetLoopMuted(std::string_view soundName, bool muted);
    // Takes the name by value: a coroutine keeps its own copy of such a parameter, while a view
    // could dangle once the caller has moved on.
    Sequence PlayNextFrame(std::string soundName);
    Sequence Repeat(std::string soundName, float interval, int times);

    Ref<GameObject> m_object;
    Ref<AudioSource> m_soundSource;
    // Members are built in the order of declaration, so m_object is initialised before this one,
    // whose constructor needs a GameObject for its sources.
    MusicPlayer m_musicPlayer;
    TextMap<AudioData> m_sounds;
    TextMap<AudioData> m_music;
    Sources m_loopSources;
    Sources m_oneShotSources;
    SequenceHandle m_prioritizedSound;
    SoundPriority m_pendingPriority = SoundPriority::_1;
};

} // namespace game
