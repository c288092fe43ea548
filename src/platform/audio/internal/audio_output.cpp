/*
 * Once per Audio phase, matches the playbacks worth hearing with a fixed pool of OpenAL sources.
 * Sounding sources are caught up and turned into a ranked list; voices whose playback fell off it
 * are stopped, and the rest are updated or started by playback id. Positions come from the
 * sources, so a playback that loses its voice can resume later at the right spot. When recording,
 * the mix is then pulled from a loopback device into a WAV file.
 */
#include "platform/audio/internal/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>

#include "platform/audio/internal/audio_scene.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr std::size_t k_voiceCount = 48;
constexpr float k_inaudibleGain = 0.001f;
constexpr float k_maxGain = 4;
/// OpenAL's low-pass is set by its gain at this frequency.
constexpr float k_lowPassReference = 5000;
constexpr std::uint32_t k_recordingRate = 48000;

} // namespace

AudioOutput::AudioOutput() : AudioOutput(alcOpenDevice(nullptr), nullptr) {}

// The attribute array is a temporary that lives until the delegated constructor returns, long
// enough for `alcCreateContext` to read it. Without the loopback extension the device is null and
// that constructor throws.
AudioOutput::AudioOutput(const std::filesystem::path& recording)
    : AudioOutput(alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ? alcLoopbackOpenDeviceSOFT(nullptr) : nullptr,
                  std::array<ALCint, 7>{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                        ALC_FREQUENCY, static_cast<ALCint>(k_recordingRate), 0}
                      .data()) {
    m_recording.open(recording, std::ios::binary | std::ios::trunc);
    // The delegated constructor has finished by now, so this throw still runs the destructor,
    // which frees the OpenAL objects and skips the header because no file is open.
    if (!m_recording)
        throw std::runtime_error(fmt::format("cannot write {}", recording.string()));
    WriteWaveHeader();
}

AudioOutput::AudioOutput(ALCdevice* device, const ALCint* attributes)
    : m_device(device, &alcCloseDevice),
      m_context(m_device ? alcCreateContext(m_device.get(), attributes) : nullptr, &alcDestroyContext) {
    if (!m_context || !alcMakeContextCurrent(m_context.get()))
        throw std::runtime_error("there is no sound device");
    // Sources attenuate themselves; OpenAL only pans.
    alDistanceModel(AL_NONE);
    alGenFilters(1, &m_lowPass);
    alFilteri(m_lowPass, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    m_voices.resize(k_voiceCount);
    for (Voice& voice : m_voices) {
        alGenSources(1, &voice.source);
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        // OpenAL caps a source's gain at 1 by default, which would flatten louder volumes.
        alSourcef(voice.source, AL_MAX_GAIN, k_maxGain);
    }
    Service<AudioScene>().isHeard = true;
    World::Get().On(Phase::Audio).Add(this, &AudioOutput::Update);
}

AudioOutput::~AudioOutput() {
    if (m_recording.is_open())
        WriteWaveHeader();
    // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still uses.
    for (const Voice& voice : m_voices)
        alDeleteSources(1, &voice.source);
    for (const auto& [clip, buffer] : m_buffers)
        alDeleteBuffers(1, &buffer);
    alDeleteFilters(1, &m_lowPass);
    alcMakeContextCurrent(nullptr);
}

void AudioOutput::Update() {
    GatherAudible();
    // Frees voices first: the list is cut to the number of voices, so the search for a free one
    // (id 0) below cannot come up empty.
    ReleaseVoicesNotNeeded();
    for (const Audible& audible : m_audible) {
        const auto voice = std::ranges::find(m_voices, audible.playback->id, &Voice::playbackId);
        if (voice != m_voices.end())
            Shape(*voice, audible);
        else
            Begin(*std::ranges::find(m_voices, 0u, &Voice::playbackId), audible);
    }
    if (m_recording.is_open())
        Record();
}

void AudioOutput::Record() {
    m_secondsToRecord += Time::UnscaledDelta();
    const auto frames = static_cast<ALCsizei>(m_secondsToRecord * k_recordingRate);
    if (frames <= 0)
        return;
    // Keeps the fraction of a sample frame for next time, so the file doesn't drift from the
    // clock: 0.01001 s gives 480 frames and leaves 0.48 of one.
    m_secondsToRecord -= static_cast<double>(frames) / k_recordingRate;
    m_mix.resize(static_cast<std::size_t>(frames) * 2);
    alcRenderSamplesSOFT(m_device.get(), m_mix.data(), frames);
    m_recording.write(reinterpret_cast<const char*>(m_mix.data()),
                      static_cast<std::streamsize>(m_mix.size() * sizeof(std::int16_t)));
    m_recordedFrames += static_cast<std::uint32_t>(frames);
    // What is written can be read while the game runs, and a game that is killed leaves all but the header's counts.
    m_recording.flush();
}

/// Written first with no samples and again at the end with their count. Little-endian, as the machines are.
void AudioOutput::WriteWaveHeader() {
    const auto field = [&](auto value) { m_recording.write(reinterpret_cast<const char*>(&value), sizeof(value)); };
    // Two 16-bit channels make 4 bytes a frame, so one second is 192000 bytes. The RIFF size
    // leaves out the first 8 of the 44 header bytes, which makes it 192036.
    const std::uint32_t dataBytes = m_recordedFrames * 4;
    const std::streampos end = m_recording.tellp();
    m_recording.seekp(0);
    m_recording.write("RIFF", 4);
    field(std::uint32_t{36 + dataBytes});
    m_recording.write("WAVEfmt ", 8);
    field(std::uint32_t{16});
    field(std::uint16_t{1});
    field(std::uint16_t{2});
    field(std::uint32_t{k_recordingRate});
    field(std::uint32_t{k_recordingRate * 4});
    field(std::uint16_t{4});
    field(std::uint16_t{16});
    m_recording.write("data", 4);
    field(dataBytes);
    // On the first call the position was 0 and must stay after the header, where samples follow.
    if (end > 0)
        m_recording.seekp(end);
    m_recording.flush();
}

void AudioOutput::GatherAudible() {
    m_audible.clear();
    std::vector<Ref<AudioSource>>& sounding = Service<AudioScene>().sounding;
    std::erase_if(sounding, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
    for (AudioSource* source : sounding) {
        // Must come before `Gather`, which keeps pointers to playbacks that catching up may drop.
        source->CatchUp();
        Gather(*source);
    }
    // Priority outranks loudness: priority 0 at gain 0.1 beats priority 128 at gain 1. Equal
    // priorities go louder first.
    std::ranges::sort(m_audible, {}, [](const Audible& a) { return std::pair(a.source->priority, -a.gain); });
    m_audible.resize(std::min(m_audible.size(), m_voices.size()));
}

void AudioOutput::Gather(const AudioSource& source) {
    Vector3 offset;
    if (const AudioListener* listener = Service<AudioScene>().listener; listener && source.spatialBlend > 0)
        offset =
            listener->Object().InverseTransformDirection(source.Object().Position() - listener->Object().Position());
    const float gain =
        source.isMuted || Service<AudioMixer>().isMuted
            ? 0
            : source.volume * source.AttenuationAt(offset.Length()) * Service<AudioMixer>()[source.group].Amplitude();
    const auto add = [&](const AudioSource::Playback& playback) {
        // A muted or very faint playback takes no voice: gain 0.002 at volume 0.4 is 0.0008 and
        // drops out.
        if (playback.id != 0 && gain * playback.volume > k_inaudibleGain)
            m_audible.push_back({&source, &playback, gain * playback.volume, offset});
    };
    add(source.m_main);
    std::ranges::for_each(source.m_oneShots, add);
}

void AudioOutput::ReleaseVoicesNotNeeded() {
    for (Voice& voice : m_voices) {
        const auto isPlayed = [&](const Audible& audible) { return audible.playback->id == voice.playbackId; };
        if (voice.playbackId != 0 && std::ranges::none_of(m_audible, isPlayed)) {
            alSourceStop(voice.source);
            voice.playbackId = 0;
        }
    }
}

void AudioOutput::Begin(Voice& voice, const Audible& audible) {
    voice.playbackId = audible.playback->id;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferOf(*audible.playback->clip)));
    // Starts where the playback has got to, because it may have been waiting for a voice. Shaping
    // comes before playing so that no sound goes out with the voice's previous settings.
    alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(audible.playback->position));
    Shape(voice, audible);
    alSourcePlay(voice.source);
}

void AudioOutput::Shape(const Voice& voice, const Audible& audible) const {
    const AudioSource& source = *audible.source;
    alSourcef(voice.source, AL_GAIN, audible.gain);
    alSourcef(voice.source, AL_PITCH, source.Pitch());
    alSourcei(voice.source, AL_LOOPING, audible.playback->isLooping);

    // OpenAL is right-handed. A source with a radius covers an angle, which is what spread means.
    const Vector3 direction = audible.offset.Normalized();
    // Blend draws the angle from all around (180) towards half the spread: spread 60 at blend 0.5
    // gives 105 degrees, and a radius of sin(52.5°), about 0.79, around a point at distance 1.
    const float halfAngle = Lerp(180, Clamp(source.spread / 2, 0, 180), source.spatialBlend) * k_degreesToRadians;
    alSource3f(voice.source, AL_POSITION, direction.x, direction.y, -direction.z);
    alSourcef(voice.source, AL_SOURCE_RADIUS, direction == Vector3::Zero() ? 0 : std::sin(halfAngle / 2));

    const float cutoff = Service<AudioMixer>()[source.group].cutoff;
    // At half the reference, 2500, the gain is 0.25; from 5000 up no filter is set. One filter
    // object serves all voices because OpenAL copies its settings when it is attached.
    alFilterf(m_lowPass, AL_LOWPASS_GAINHF, Clamp01(Square(cutoff / k_lowPassReference)));
    alSourcei(voice.source, AL_DIRECT_FILTER,
              cutoff < k_lowPassReference ? static_cast<ALint>(m_lowPass) : AL_FILTER_NULL);
}

// Uploads a clip's samples on first use and keeps the buffer until the output ends; a fresh map
// entry is 0, which marks one not yet loaded.
ALuint AudioOutput::BufferOf(const AudioClip& clip) {
    ALuint& buffer = m_buffers[&clip];
    if (buffer == 0) {
        const std::vector<std::int16_t> samples = clip.ReadSamples();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(std::span(samples).size_bytes()), clip.SampleRate());
    }
    return buffer;
}

} // namespace platform
