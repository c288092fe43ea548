#pragma once

#include "game/app/api/audio_names.h"
#include "game/core/prelude.h"
#include "platform/audio/audio_source.h"

namespace game {

/// `_1` is the most urgent.
enum class SoundPriority { _1, _2, _3, _4, _5 };

/// Sounds that come from no place, and the music. Both go by their clips' names in the audio list; an unknown name is
/// logged and plays nothing. Times are seconds, and a `volume` is a factor on the list's.
class IAudioManager : public Tracked {
public:
    /// Answers the sound's length.
    virtual float PlaySound(std::string_view soundName) = 0;
    void PlaySound(const AudioClip& clip) { PlaySound(clip.Name()); }
    virtual float GetDurationSound(std::string_view soundName) const = 0;

    /// Of the sounds offered within one frame only the most urgent is heard, a frame later.
    virtual void PlaySoundWithPriority(std::string_view soundName, SoundPriority priority) = 0;
    /// Whether one is waiting to be played.
    virtual bool ExistsPlayingPrioritizedSound() const = 0;

    virtual void PlaySoundLooped(std::string_view soundName, float duration) = 0;
    virtual void StopSoundLooped(std::string_view soundName) = 0;
    virtual void MuteLoopedSound(std::string_view soundName) = 0;
    virtual void UnmuteLoopedSound(std::string_view soundName) = 0;

    /// On a source of its own, which can be stopped, and is reused once it has ended.
    virtual AudioSource* PlayOneShotFromTime(std::string_view soundName, float startTime) = 0;
    AudioSource* PlayOneShot(std::string_view soundName) { return PlayOneShotFromTime(soundName, 0); }
    virtual void StopOneShot(std::string_view soundName) = 0;

    /// At once and at full volume.
    virtual void PlayMusic(std::string_view musicName, float time = 0, bool loop = true) = 0;
    /// Through silence.
    virtual void PlayMusicFade(std::string_view musicName, float transitionTime = 1, float volume = 1, float time = 0,
                               bool loop = true) = 0;
    virtual void PlayMusicCrossFade(std::string_view musicName, float transitionTime = 1, float volume = 1,
                                    float time = 0, bool loop = true) = 0;
    virtual void StopMusicFadeOut(float transitionTime) = 0;
    virtual void TweenAudioSourceVolume(float duration, float targetVolume) = 0;
    /// Muffles the music, as behind a door.
    virtual void EnableMusicAudioMixerSfxEffects(bool enable) = 0;

    virtual bool CurrentMusicSourcePlaying() const = 0;
    /// Empty when none plays.
    virtual std::string_view CurrentMusicNamePlaying() const = 0;
};

} // namespace game
