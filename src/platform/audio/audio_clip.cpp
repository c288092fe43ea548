/*
 * Finds the layout of a WAV file at load, and reads its samples on demand. The constructor walks
 * the chunks in the bytes it is given, which may be only the file's head, and walks the whole file
 * if that was not enough. The walk leaves the format, the offset of the samples and their count,
 * on which `ReadSamples` and `Length` then rely.
 */
#include "platform/audio/audio_clip.h"

#include <cstring>

#include "platform/base/files.h"

namespace platform {
namespace {

constexpr std::size_t k_fileHeaderSize = 12;
constexpr std::size_t k_chunkHeaderSize = 8;
constexpr int k_fullScale = 32767;
// Integer division makes this 327, about a hundredth of full scale.
constexpr int k_quietestPeak = k_fullScale / 100;

/// The start of a WAV file's "fmt " chunk.
struct WavFormat {
    // The members follow the file's order and fill 16 bytes without padding, so the chunk can be
    // copied straight over them.
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t bytesPerFrame;
    std::uint16_t bitsPerSample;
};

// Copies the bytes as they stand, so the host must be little-endian too. Input shorter than `T`
// leaves the rest zero; a format chunk cut that way fails the 16-bit test in `ReadFormat`.
template <typename T>
T ReadLittleEndian(std::string_view bytes) {
    T value{};
    std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
    return value;
}

} // namespace

AudioClip::AudioClip(const AssetFile& file) : m_file(file.path) {
    // The samples are read only when played, so the file's head is usually all that loading needs of it.
    if (!ReadChunks(file))
        ReadChunks(AssetFile{file.path, ReadFile(file.path).value_or(""), file.assets});
}

bool AudioClip::ReadChunks(const AssetFile& file) {
    const std::string_view bytes = file.bytes;
    if (bytes.size() < k_fileHeaderSize || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE")
        file.Fail("this is not a WAV file");

    bool hasFormat = false;
    // `file.Size()` bounds the walk, while `bytes` may end earlier.
    for (std::size_t at = k_fileHeaderSize; at + k_chunkHeaderSize <= file.Size();) {
        // Past the head: what follows the samples is not needed.
        if (at + k_chunkHeaderSize > bytes.size())
            return m_sampleCount > 0;
        const std::string_view name = bytes.substr(at, 4);
        const std::size_t size = ReadLittleEndian<std::uint32_t>(bytes.substr(at + 4));
        at += k_chunkHeaderSize;
        // The loop's condition keeps `at` within the file, so this subtraction cannot wrap.
        if (size > file.Size() - at)
            file.Fail("the WAV file is cut short");
        if (name == "fmt ") {
            if (size > bytes.size() - at)
                return false;
            ReadFormat(file, bytes.substr(at, size));
            // Samples before the format are passed over, since their count needs the number of
            // channels.
            hasFormat = true;
        } else if (name == "data" && hasFormat) {
            m_dataOffset = at;
            // Rounds down to whole frames: 10 bytes in stereo are 5 samples, of which 4 count.
            m_sampleCount = size / sizeof(std::int16_t) / m_channels * m_channels;
        }
        // Chunks start at even offsets, so one of 5 bytes takes 6.
        at += size + size % 2;
    }
    if (m_sampleCount == 0)
        file.Fail("the WAV file holds no samples");
    return true;
}

AudioClip::AudioClip(float seconds) {
    // At least one sample, so that `Length` stays above 0 even for zero seconds.
    m_sampleCount = static_cast<std::size_t>(std::max(1, RoundToInt(seconds * static_cast<float>(m_sampleRate))));
}

void AudioClip::ReadFormat(const AssetFile& file, std::string_view chunk) {
    constexpr std::uint16_t pcm = 1;
    constexpr std::uint32_t highestRate = 192'000;
    const auto format = ReadLittleEndian<WavFormat>(chunk);
    // These limits also keep the divisions by `m_channels` and `m_sampleRate` from dividing by
    // zero.
    if (format.encoding != pcm || format.bitsPerSample != 16 || format.channels < 1 || format.channels > 2 ||
        format.sampleRate == 0 || format.sampleRate > highestRate)
        file.Fail("only 16-bit PCM of one or two channels can be played");
    m_channels = format.channels;
    m_sampleRate = static_cast<int>(format.sampleRate);
}

std::vector<std::int16_t> AudioClip::ReadSamples() const {
    std::vector<std::int16_t> samples(m_sampleCount);
    const std::string bytes = ReadFile(m_file).value_or("");
    // If the file can no longer be read or has become too short, the samples stay zero and their
    // number is unchanged.
    if (const std::size_t size = samples.size() * sizeof(std::int16_t); bytes.size() >= m_dataOffset + size)
        std::memcpy(samples.data(), bytes.data() + m_dataOffset, size);
    return samples;
}

void AudioClip::Validate() const {
    const auto [lowest, highest] = std::ranges::minmax(ReadSamples());
    // Negation works on an `int`, so -32768 gives 32768 rather than overflowing.
    const int peak = std::max<int>(highest, -lowest);
    if (peak < k_quietestPeak || peak >= k_fullScale)
        throw DataError(m_file.string() + (peak < k_quietestPeak ? ": the sound is silent" : ": the sound is clipped"));
}

} // namespace platform
