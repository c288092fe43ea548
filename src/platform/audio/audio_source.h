#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace platform {

/// The ears. The one enabled last is heard through.
class AudioListener final : public Component {
    void OnEnable() override;
};

/// Plays one clip, and any number of one-shots over it. Playback follows the unscaled clock and not a device, so
/// `IsPlaying` is the same on every machine. Disabling stops everything.
class AudioSource final : public Component {
public:
    float volume = 1;
    /// 0 is heard the same everywhere, 1 comes from the object's place.
    float spatialBlend = 0;
    /// Full volume within `minDistance`, silence beyond `maxDistance`.
    float minDistance = 1;
    float maxDistance = 50;
    /// How wide the sound seems, from 0 (a point) to 360 degrees.
    float spread = 0;
    /// When voices run short, the lower number wins.
    int priority = 128;
    bool isMuted = false;
    bool playOnEnable = false;
    MixerGroup group = MixerGroup::Sound;

    /// One clip in progress.
    struct Playback {
        const AudioClip* clip = nullptr;
        /// Tells one playing of a clip from the next; 0 when stopped.
        std::uint64_t id = 0;
        float volume = 1;
        bool isLooping = false;
        /// The position in the clip at the source's last time stamp.
        double position = 0;
    };

    const AudioClip* Clip() const { return m_main.clip; }
    /// Another clip stops the one that plays.
    void SetClip(const AudioClip* clip);
    bool IsLooping() const { return m_main.isLooping; }
    void SetLooping(bool isLooping);
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    /// Seconds into the clip. Set while stopped, it is where the next `Play` starts.
    float PlayTime();
    void SetPlayTime(float seconds);

    /// Starts over if it plays already. It does nothing on a disabled source, or without a clip.
    void Play();
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    void Stop();
    /// True while the clip or any one-shot plays.
    bool IsPlaying() const;

    /// The factor that distance and blend put on the volume for a listener that far away.
    float AttenuationAt(float distance) const;

    void Describe(Fields& fields) override;

private:
    friend class AudioOutput;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    /// Brings the positions up to the present, and drops what has ended.
    void CatchUp();
    double Elapsed() const;
    std::uint64_t Announce();

    Playback m_main;
    std::vector<Playback> m_oneShots;
    float m_pitch = 1;
    double m_stamp = 0;
};

} // namespace platform
