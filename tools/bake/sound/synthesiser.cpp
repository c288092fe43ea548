/*
 * Renders a patch to samples and packs them as a 16-bit mono WAV. Layers and the notes of tracks
 * are both added into one buffer by `Mix`, which runs oscillator, filters and envelope sample by
 * sample. Drive, reverb, cutting and scaling then work on the whole buffer, in that order. A
 * loop's buffer is longer than its sound, so that the tail can be folded back onto the start.
 */
#include "tools/bake/sound/synthesiser.h"

#include "platform/base/random.h"

namespace bake {

using namespace platform;

namespace {

constexpr float k_sampleSeconds = 1.0f / k_sampleRate;
/// The natural logarithm of a thousand: an envelope's times are those to -60 dB.
constexpr float k_fall = 6.9f;
/// How long past its end a loop is let ring.
constexpr float k_loopTailSeconds = 3;
constexpr float k_endFadeSeconds = 0.01f;

// Seconds must not be negative, as the result is unsigned.
std::size_t SamplesIn(float seconds) {
    return static_cast<std::size_t>(RoundToInt(static_cast<double>(seconds) * k_sampleRate));
}

/// Rounds off a wave's jump over the two samples around it, which keeps high notes from aliasing.
float StepCorrection(float phase, float increment) {
    // A plain saw leaps from 1 to -1 here. The correction is 1 just before the leap and -1 at it,
    // so both sides meet at 0.
    if (phase < increment)
        return -Square(1 - phase / increment);
    return phase > 1 - increment ? Square(1 - (1 - phase) / increment) : 0;
}

float WaveAt(Wave wave, float phase, float increment, Random& random) {
    const auto saw = [=](float at) { return 2 * at - 1 - StepCorrection(at, increment); };
    switch (wave) {
    case Wave::Sine: return std::sin(2 * k_pi * phase);
    case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
    // Two saws half a cycle apart: at phase 0.25 this is -0.5 - 0.5 = -1, and at 0.75 it is 1.
    // Both jumps get their correction from `saw`.
    case Wave::Square: return saw(phase) - saw(Repeat(phase + 0.5f, 1));
    case Wave::Saw: return saw(phase);
    case Wave::Noise: return random.Range(-1.0f, 1.0f);
    }
    return 0;
}

/// A state-variable filter, which stays stable while its cut-off sweeps.
class Filter {
public:
    struct Output {
        float low;
        float high;
    };

    Output Run(float input, float cutoff, float resonance) {
        // The tangent runs off to infinity at half the sample rate, so the cut-off stops at 0.45
        // of the rate.
        const float g = std::tan(k_pi * Clamp(cutoff * k_sampleSeconds, 0, 0.45f));
        const float high = (input - (g + 1 / resonance) * m_band - m_low) / (1 + g * (g + 1 / resonance));
        const float band = g * high + m_band;
        const float low = g * band + m_low;
        // The state carries over to the next sample, so one filter serves one stroke, with its
        // samples in order.
        m_band = g * high + band;
        m_low = g * band + low;
        return {low, high};
    }

private:
    float m_band = 0;
    float m_low = 0;
};

/// One sounding of a layer.
struct Stroke {
    float start = 0;
    float held = 0;
    // Multiplies the layer's pitch: left at 1, that pitch is in hertz.
    float frequency = 1;
    float gain = 1;
};

// The part above `sustain` decays from the end of the attack, whether the note is held or not; the
// sustained part fades once `held` is over. With a `sustain` of 0.4 they begin as 0.6 and 0.4,
// which makes a full 1. The squared sine wavers at `tremolo.x` hertz, between 1 and 1 -
// `tremolo.y`.
float Envelope(const Layer& layer, float time, float held) {
    const float rise = std::min(time / layer.attack, 1.0f);
    const float fall = std::exp(-k_fall * std::max(time - layer.attack, 0.0f) / layer.decay);
    const float kept = layer.sustain * std::exp(-k_fall * std::max(time - held, 0.0f) / layer.release);
    const float waver = 1 - layer.tremolo.y * Square(std::sin(k_pi * layer.tremolo.x * time));
    return rise * waver * (fall * (1 - layer.sustain) + kept);
}

void Mix(std::span<float> samples, const Layer& layer, const Stroke& stroke, Random& random) {
    // Without `sustain` nothing is left to hear after the decay, however long the note is held.
    const float audible = std::max(layer.attack + layer.decay, layer.sustain > 0 ? stroke.held + layer.release : 0);
    const std::size_t first = SamplesIn(stroke.start + layer.at);
    const std::size_t end = std::min(samples.size(), first + SamplesIn(audible));
    Filter lowPass;
    Filter highPass;
    // Phases are summed step by step, not taken from the time, so the wave stays unbroken while
    // its pitch sweeps.
    float phase = 0;
    float modulatorPhase = 0;
    for (std::size_t i = first; i < end; ++i) {
        const float time = static_cast<float>(i - first) * k_sampleSeconds;
        const float increment = stroke.frequency * layer.pitch.Evaluate(time) * k_sampleSeconds;
        // The depth is in radians, and the division turns it into cycles, as `phase` is.
        const float modulation = layer.fmDepth.Evaluate(time) * std::sin(2 * k_pi * modulatorPhase) / (2 * k_pi);
        float value = WaveAt(layer.wave, Repeat(phase + modulation, 1), increment, random);
        phase = Repeat(phase + increment, 1);
        modulatorPhase = Repeat(modulatorPhase + increment * layer.fmRatio, 1);
        if (!layer.lowPass.Keys().empty())
            value = lowPass.Run(value, layer.lowPass.Evaluate(time), layer.resonance).low;
        if (!layer.highPass.Keys().empty())
            value = highPass.Run(value, layer.highPass.Evaluate(time), layer.resonance).high;
        samples[i] += value * Envelope(layer, time, stroke.held) * layer.gain * stroke.gain;
    }
}

void MixTrack(std::span<float> samples, const Track& track, const Patch& patch, Random& random) {
    // A tempo of 120 and a division of 2 give steps of 0.25 seconds.
    const float step = 60 / patch.tempo / track.division;
    const int passes = track.repeat ? CeilToInt(patch.length / (step * static_cast<float>(track.steps))) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (const Note& note : track.notes) {
            const Stroke stroke{static_cast<float>(pass * track.steps + note.start) * step,
                                static_cast<float>(note.length) * step, note.frequency, track.gain};
            // Rounding can add a pass that begins right at the end; half a step of margin drops
            // its notes.
            if (stroke.start < patch.length - step / 2)
                for (const Layer& layer : track.instrument)
                    Mix(samples, layer, stroke, random);
        }
    }
}

/// Damped echoes at lengths that share no factor, which blur into a room.
void AddReverb(std::vector<float>& samples, float amount) {
    constexpr std::size_t delays[] = {1229, 1523, 1871, 2213, 2647, 3061};
    constexpr float feedback = 0.74f;
    constexpr float damping = 0.4f;
    // The echoes read this copy, or each delay would also echo the ones before it.
    const std::vector<float> dry = samples;
    for (const std::size_t delay : delays) {
        std::vector<float> line(delay);
        float damped = 0;
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // The slot still holds what was written `delay` samples ago, so it is read before it
            // is overwritten. Blending with the previous value dulls the echo on each round.
            damped = Lerp(line[i % delay], damped, damping);
            line[i % delay] = dry[i] + damped * feedback;
            samples[i] += damped * amount / std::size(delays);
        }
    }
}

void CutToLength(std::vector<float>& samples, const Patch& patch) {
    const std::size_t length = SamplesIn(patch.length);
    // In a sound of 1000 samples, sample 1500 is added to sample 500. The remainder also covers
    // tails longer than the sound. Without a loop there is nothing to fold.
    for (std::size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    samples.resize(length);
    const std::size_t fade = patch.loop ? 0 : SamplesIn(k_endFadeSeconds);
    for (std::size_t i = 0; i < fade; ++i)
        samples[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    // The tiny least value keeps silence from dividing by zero.
    const float factor = peak / std::max({highest, -lowest, 1e-6f});
    for (float& sample : samples)
        sample *= factor;
}

// The type of each number decides how many bytes it takes, and they go out in the machine's order,
// which must be little-endian for WAV.
void Append(std::string& bytes, std::integral auto... numbers) {
    (bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
}

} // namespace

std::vector<float> Synthesise(const Patch& patch) {
    std::vector<float> samples(SamplesIn(patch.length + (patch.loop ? k_loopTailSeconds : 0)));
    // A fixed seed makes noise come out the same on each run.
    Random random(1);
    // A single sound lets go early, so that its release ends with it: a length of 1 and a release
    // of 0.05 hold for 0.95 seconds. A loop holds to its end and releases into the tail.
    for (const Layer& layer : patch.layers)
        Mix(samples, layer, {.held = patch.length - layer.at - (patch.loop ? 0 : layer.release)}, random);
    for (const Track& track : patch.tracks)
        MixTrack(samples, track, patch, random);
    if (patch.drive > 0) {
        // Scaling first makes `drive` the height at which the peak meets the curve, whatever the
        // layers add up to.
        ScaleToPeak(samples, patch.drive);
        std::ranges::transform(samples, samples.begin(), [](float sample) { return std::tanh(sample); });
    }
    if (patch.reverb > 0)
        AddReverb(samples, patch.reverb);
    // Folding comes after the reverb, so that echoes wrap too, and before the scaling, since it
    // can raise the peak.
    CutToLength(samples, patch);
    ScaleToPeak(samples, patch.peak);
    return samples;
}

std::string WriteWav(std::span<const float> samples) {
    constexpr std::uint32_t headerSize = 36, formatSize = 16;
    constexpr std::uint16_t pcm = 1, channels = 1, bytesPerSample = 2, bitsPerSample = 16;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    std::string bytes = "RIFF";
    Append(bytes, headerSize + dataSize);
    // Order and widths are the file's layout: the six fields after `formatSize` must fill 16
    // bytes, which needs a four-byte `k_sampleRate`.
    Append(bytes += "WAVEfmt ", formatSize, pcm, channels, k_sampleRate, k_sampleRate * bytesPerSample, bytesPerSample,
           bitsPerSample);
    Append(bytes += "data", dataSize);
    // Samples must lie within -1 and 1 to fit; a peak of 0.8 becomes 26214.
    for (const float sample : samples)
        Append(bytes, static_cast<std::int16_t>(RoundToInt(sample * INT16_MAX)));
    return bytes;
}

} // namespace bake
