#pragma once

#include <filesystem>
#include <fstream>
#include <unordered_map>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/audio_source.h"

namespace platform {

/// Once a frame, gives OpenAL's few voices to the playbacks that matter most.
class AudioOutput : public Tracked {
public:
    /// Throws when there is no device.
    AudioOutput();
    /// In place of a device, OpenAL mixes as much as each frame lasted on the unscaled clock and the mix goes to a WAV
    /// file, 16-bit stereo at 48 kHz, as a device would have played it. Throws when OpenAL cannot mix into memory or
    /// the file cannot be written.
    explicit AudioOutput(const std::filesystem::path& recording);
    ~AudioOutput() override;

private:
    AudioOutput(ALCdevice* device, const ALCint* attributes);
    struct Voice {
        ALuint source = 0;
        std::uint64_t playbackId = 0;
    };

    struct Audible {
        const AudioSource* source;
        const AudioSource::Playback* playback;
        float gain;
        /// From the listener, along its axes.
        Vector3 offset;
    };

    void Update();
    void GatherAudible();
    void Gather(const AudioSource& source);
    void ReleaseVoicesNotNeeded();
    void Begin(Voice& voice, const Audible& audible);
    void Shape(const Voice& voice, const Audible& audible) const;
    ALuint BufferOf(const AudioClip& clip);
    void Record();
    void WriteWaveHeader();

    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> m_device;
    std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> m_context;
    ALuint m_lowPass = 0;
    std::vector<Voice> m_voices;
    std::vector<Audible> m_audible;
    std::unordered_map<const AudioClip*, ALuint> m_buffers;

    std::ofstream m_recording;
    std::uint32_t m_recordedFrames = 0;
    double m_secondsToRecord = 0;
    std::vector<std::int16_t> m_mix;
};

} // namespace platform
