/*
 * Checks playback timing, the sound of a recorded mix and the reading of WAV files. The timing
 * tests use a one-second clip given only by its length, step the clock with RunSeconds and compare
 * the source's state with times worked out by hand. WaveOf builds WAV bytes from known samples,
 * and LevelOf measures how loud a stretch of the recorded mix is. The loading test goes through
 * Assets, with the audio types registered before the first load.
 */
#include <numeric>

#include "platform/audio/audio_source.h"
#include "platform/audio/module.h"
#include "platform/base/files.h"
#include "support/world_test.h"

namespace platform {
namespace {

using namespace std::string_literals;

/// The parameter says whether a device is open, which must change nothing.
class Audio : public WorldTest, public testing::WithParamInterface<bool> {
protected:
    // Members are initialised before this body runs, so the clip and the source already exist when
    // the device opens.
    Audio() {
        if (GetParam())
            OpenAudioDevice();
    }

    const AudioClip& m_second = GetAssets().Add("second", std::make_unique<AudioClip>(1.0f));
    AudioSource& m_source = GameObject::Create("source").Add<AudioSource>();
};

TEST_P(Audio, PlaysForTheClipsLengthByTheUnscaledClock) {
    Time::SetScale(0.1f);
    m_source.SetClip(&m_second);
    m_source.SetPitch(2);
    m_source.SetPlayTime(0.2f);
    m_source.Play();
    EXPECT_TRUE(m_source.IsPlaying());
    RunSeconds(0.35);
    // From 0.2, 0.35 s at pitch 2 adds 0.7 and gives 0.9. Had the time scale of 0.1 applied, it
    // would be 0.27.
    EXPECT_NEAR(m_source.PlayTime(), 0.9f, 0.01f);
    // The 0.1 s of clip that is left lasts 0.05 s at pitch 2, so this step runs past the end.
    RunSeconds(0.1);
    EXPECT_FALSE(m_source.IsPlaying());
}

TEST_P(Audio, ALoopEndsWithItsPassAndOneShotsOverlap) {
    m_source.SetClip(&m_second);
    m_source.SetLooping(true);
    m_source.Play();
    RunSeconds(2.5);
    // At 2.5 s the third pass is half done. It may still run to its end at 3.0 s, so the source
    // plays on at 2.9 s.
    m_source.SetLooping(false);
    RunSeconds(0.4);
    EXPECT_TRUE(m_source.IsPlaying());
    for (int i = 0; i < 100; ++i)
        m_source.PlayOneShot(&m_second);
    // This reaches 3.8 s: the looped clip ended at 3.0 s, and only the one-shots begun at 2.9 s
    // still sound.
    RunSeconds(0.9);
    EXPECT_TRUE(m_source.IsPlaying());
    m_source.Object().SetActive(false);
    EXPECT_FALSE(m_source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDevice, Audio, testing::Bool());

/// Mono 16-bit samples at 48 kHz, as a WAV file's bytes.
std::string WaveOf(const std::vector<std::int16_t>& samples) {
    const auto field = [](auto value) { return std::string(reinterpret_cast<const char*>(&value), sizeof(value)); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The 36 bytes are "WAVE" (4), the format chunk (24) and the data chunk's header (8). With the
    // 8 bytes before them, the samples start at byte 44.
    return "RIFF" + field(std::uint32_t{36 + bytes}) + "WAVEfmt " + field(std::uint32_t{16}) + field(std::uint16_t{1}) +
           field(std::uint16_t{1}) + field(std::uint32_t{48000}) + field(std::uint32_t{96000}) +
           field(std::uint16_t{2}) + field(std::uint16_t{16}) + "data" + field(bytes) +
           std::string(reinterpret_cast<const char*>(samples.data()), bytes);
}

/// The root mean square of interleaved stereo samples from one frame to another, as a share of full scale.
double LevelOf(const std::string& data, std::size_t fromFrame, std::size_t toFrame) {
    // The range must not be empty, or zero is divided by zero, and data must hold at least toFrame
    // * 4 bytes.
    double sum = 0;
    for (std::size_t frame = fromFrame; frame < toFrame; ++frame)
        for (std::size_t channel = 0; channel < 2; ++channel) {
            std::int16_t sample = 0;
            std::memcpy(&sample, data.data() + (frame * 2 + channel) * 2, 2);
            sum += double(sample) * sample;
        }
    return std::sqrt(sum / double((toFrame - fromFrame) * 2)) / 32768;
}

using AudioRecording = WorldTest;

TEST_F(AudioRecording, HoldsWhatPlayedForAsLongAsTheClockRan) {
    const TemporaryFolder folder;
    // Half a second at 48 kHz. A square wave's root mean square equals its amplitude, here 8192 /
    // 32768 = 0.25.
    std::vector<std::int16_t> square(24000);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 8192 : -8192;
    WriteFileAtomically(folder.Path() / "square.wav", WaveOf(square));
    const AudioClip& clip = GetAssets().Add(
        "square", std::make_unique<AudioClip>(AssetFile{folder.Path() / "square.wav", WaveOf(square), GetAssets()}));
    // Recording starts before the source plays, so the clip fills about the first 24000 frames of
    // the mix. The ranges measured below keep clear of both its ends.
    RecordAudio(folder.Path() / "mix.wav");
    AudioSource& source = GameObject::Create("source").Add<AudioSource>();
    source.SetClip(&clip);
    source.Play();
    RunSeconds(1);

    const std::string mix = ReadFile(folder.Path() / "mix.wav").value_or("");
    ASSERT_GT(mix.size(), 44u);
    EXPECT_EQ(mix.substr(0, 4), "RIFF");
    EXPECT_EQ(mix.substr(8, 8), "WAVEfmt ");
    const std::string data = mix.substr(44);
    const std::size_t frames = data.size() / 4;
    EXPECT_NEAR(double(frames), 48000, 48000 / 60.0) << "a second of the clock";
    // A centred mono clip at a quarter of full scale, panned into both channels.
    EXPECT_GT(LevelOf(data, 1000, 23000), 0.25 / 2);
    EXPECT_LT(LevelOf(data, 1000, 23000), 0.25 * 1.1);
    EXPECT_LT(LevelOf(data, 26000, frames), 0.001) << "silent once the clip has ended";
}

TEST(AudioClip, ADamagedFileIsAClearError) {
    // The s suffix keeps the zero bytes, the first of which would end a plain literal. With the
    // fields in WaveOf's order, a rate of 2 and 4 bytes of 16-bit mono make two samples, so one
    // second.
    const std::string good = "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\2\0\0\0\4\0\0\0\2\0\x10\0data\4\0\0\0\0\x40\0\0"s;
    Assets assets({});
    EXPECT_EQ(AudioClip(AssetFile{"a.wav", good, assets}).Length(), 1);
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_THAT([&] { AudioClip(AssetFile{"a.wav", good.substr(0, size), assets}); },
                    testing::ThrowsMessage<DataError>(testing::StartsWith("a.wav: ")));
}

// A clip is loaded from the start of its file, its samples read when played; a file whose samples start further in is
// read whole, and one cut short is still refused.
TEST(AudioClip, IsLoadedFromTheHeadOfItsFile) {
    const TemporaryFolder folder;
    std::vector<std::int16_t> ramp(24000);
    // No two samples are equal, so reading from a wrong offset would show.
    std::iota(ramp.begin(), ramp.end(), std::int16_t{-12000});
    const std::string wave = WaveOf(ramp);
    // 0x1770 is 6000, the length of the chunk's body. Placed after the first 12 bytes, the chunk
    // moves the samples from byte 44 to byte 6052.
    const std::string notes = "LIST" + std::string("\x70\x17\0\0", 4) + std::string(6000, 'n');
    const std::pair<std::string, std::string> files[] = {{"plain", wave},
                                                         {"noted", wave.substr(0, 12) + notes + wave.substr(12)}};
    for (const auto& [name, bytes] : files)
        WriteFileAtomically(folder.Path() / "sounds" / (name + ".wav"), bytes);
    // One sample is gone while the header still promises 48000 bytes.
    WriteFileAtomically(folder.Path() / "sounds" / "short.wav", wave.substr(0, wave.size() - 2));
    Assets assets({folder.Path()});
    RegisterAudio(assets.Types());
    for (const auto& [name, bytes] : files) {
        const AudioClip* clip = assets.Load<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Length(), 0.5f) << name;
        EXPECT_EQ(clip->ReadSamples(), ramp) << name;
    }
    EXPECT_THAT([&] { assets.Load<AudioClip>("short"); }, testing::Throws<DataError>());
}

} // namespace
} // namespace platform
