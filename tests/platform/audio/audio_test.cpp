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
    EXPECT_NEAR(m_source.PlayTime(), 0.9f, 0.01f);
    RunSeconds(0.1);
    EXPECT_FALSE(m_source.IsPlaying());
}

TEST_P(Audio, ALoopEndsWithItsPassAndOneShotsOverlap) {
    m_source.SetClip(&m_second);
    m_source.SetLooping(true);
    m_source.Play();
    RunSeconds(2.5);
    m_source.SetLooping(false);
    RunSeconds(0.4);
    EXPECT_TRUE(m_source.IsPlaying());
    for (int i = 0; i < 100; ++i)
        m_source.PlayOneShot(&m_second);
    RunSeconds(0.9);
    EXPECT_TRUE(m_source.IsPlaying());
    m_source.Object().SetActive(false);
    EXPECT_FALSE(m_source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDevice, Audio, testing::Bool());

TEST(AudioClip, ADamagedFileIsAClearError) {
    const std::string good = "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\2\0\0\0\4\0\0\0\2\0\x10\0data\4\0\0\0\0\x40\0\0"s;
    Assets assets({});
    EXPECT_EQ(AudioClip(AssetFile{"a.wav", good, assets}).Length(), 1);
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_THAT([&] { AudioClip(AssetFile{"a.wav", good.substr(0, size), assets}); },
                    testing::ThrowsMessage<DataError>(testing::StartsWith("a.wav: ")));
}

} // namespace
} // namespace platform
