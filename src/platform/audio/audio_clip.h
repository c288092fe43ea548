#pragma once

#include <vector>

#include "platform/assets/asset.h"

namespace platform {

/// A 16-bit PCM WAV file of one or two channels. Only its format is kept; a device reads the samples when it needs
/// them.
class AudioClip final : public Asset {
public:
    static constexpr std::string_view k_folder = "sounds";
    /// How much of a file's start is read to load it: enough for the chunks before the samples.
    static constexpr std::size_t k_headBytes = 4096;

    explicit AudioClip(const AssetFile& file);
    /// Silence of a given length.
    explicit AudioClip(float seconds);

    /// In seconds.
    float Length() const { return static_cast<float>(m_sampleCount / m_channels) / static_cast<float>(m_sampleRate); }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    /// Interleaved.
    std::vector<std::int16_t> ReadSamples() const;

    /// A clip must be audible, and must not be clipped.
    void Validate() const override;

private:
    /// False where `file` is a head that ends before the samples do start.
    bool ReadChunks(const AssetFile& file);
    void ReadFormat(const AssetFile& file, std::string_view chunk);

    std::filesystem::path m_file;
    std::size_t m_dataOffset = 0;
    std::size_t m_sampleCount = 0;
    int m_channels = 1;
    int m_sampleRate = 44100;
};

} // namespace platform
