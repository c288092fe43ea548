/*
 * Checks the synthesiser by measuring its samples, and BakeSounds by baking one small folder three
 * times with a single change between runs.
 */
#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "tools/bake/bake_sounds.h"
#include "tools/bake/sound/synthesiser.h"

namespace bake {
namespace {

using namespace platform;

// A steady tone crosses zero upwards once a cycle, so the count over a stretch is its frequency
// times the seconds.
int RisingCrossings(std::span<const float> samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        count += samples[i - 1] < 0 && samples[i] >= 0;
    return count;
}

TEST(Sounds, NotesSoundAtTheirPitchAndTimeAndALoopsTailWrapsRound) {
    const std::vector<float> samples =
        Synthesise(ReadValue<Patch>(ParseYaml("{length: 2, loop: true, tracks: [{instrument: [{sustain: 1, release: "
                                              ".2}], division: 1, notes: '. A4 - C#6'}]}")));
    // The four steps last half a second each: a rest, A4, A4 held on, then C#6.
    const auto half = [&](int index) { return std::span(samples).subspan(index * k_sampleRate / 2, k_sampleRate / 2); };
    // A4 is 440 Hz, which gives 220 cycles in half a second; C#6 is about 1109 Hz, which gives
    // 554.
    EXPECT_NEAR(RisingCrossings(half(2)), 220, 1);
    EXPECT_NEAR(RisingCrossings(half(3)), 554, 15);
    // The first step is a rest, so what sounds here is the release of C#6 carried past the loop's
    // end. It lasts .2 seconds and has died away before the half second is over.
    EXPECT_GT(std::ranges::max(half(0).first(100)), 0.3f);
    EXPECT_EQ(half(0).back(), 0);
}

TEST(Sounds, OnlyWhatChangedIsBakedAgainAndAMistakeNamesItsLine) {
    const TemporaryFolder folder;
    const auto bake = [&](std::string_view wave, std::string_view note) {
        WriteFileAtomically(folder.Path() / "art/sounds/a.yaml",
                            fmt::format("instruments: {{horn: [{{wave: {}}}]}}\nsounds:\n"
                                        "  hiss: {{length: .1, layers: [{{wave: Noise}}]}}\n"
                                        "  toot: {{length: 1, tracks: [{{instrument: $horn, notes: {}}}]}}",
                                        wave, note));
        return BakeSounds(folder.Path() / "art", folder.Path() / "out", "1");
    };
    EXPECT_THAT(bake("Saw", "C4").baked, testing::ElementsAre("hiss", "toot"));
    // Only toot plays the horn, so the new wave leaves hiss current.
    EXPECT_THAT(bake("Square", "C4").baked, testing::ElementsAre("toot"));
    EXPECT_THAT(bake("Square", "H4").errors, testing::ElementsAre(testing::HasSubstr("a.yaml:4: 'H4' is not a note")));
    // The failed bake set no stamp for toot, so the file from the run before is removed too.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out/sounds/toot.wav"));
}

} // namespace
} // namespace bake
