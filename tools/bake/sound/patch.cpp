/*
 * Reads a sound's description into layers, tracks and notes, and checks the values that the
 * synthesiser divides by or uses as positions. Note names become frequencies here, while times
 * stay in steps, since tempo and division are applied at mixing.
 */
#include "tools/bake/sound/patch.h"

#include <fmt/core.h>

namespace bake {

using namespace platform;

namespace {

/// "A4", "F#3" or "Bb2".
float FrequencyOf(std::string_view name, const Node& pattern) {
    // A letter's place in the text is its number of semitones above C: E is at 4 and F at 5.
    // Lower-case letters are not found.
    constexpr std::string_view semitones = "C D EF G A B";
    constexpr int concertPitchStep = 4 * 12 + 9;
    const std::size_t letter = name.empty() ? semitones.npos : semitones.find(name.front());
    const int shift = name.size() < 2 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    const auto octave = letter == semitones.npos ? std::nullopt : ParseInteger(name.substr(shift == 0 ? 1 : 2));
    if (!octave)
        pattern.Fail(fmt::format("'{}' is not a note", name));
    // "F#3" gives 3 * 12 + 5 + 1 - 57 = -15 semitones from A4, which is about 185 hertz.
    const auto step = static_cast<float>(*octave * 12 + static_cast<int>(letter) + shift - concertPitchStep);
    return 440 * std::exp2(step / 12);
}

/// Each word is a step: a note, a chord joined by "+", "-" to hold or "." to rest. "|" only helps the eye.
void ReadPattern(Track& track, const Node& pattern) {
    const std::string text = ReplaceAll(pattern.AsText(), "\n", " ");
    std::size_t firstHeld = 0;
    for (const std::string_view word : Split(text, ' ')) {
        if (word.empty() || word == "|")
            continue;
        // A hold lengthens the whole last chord. After a rest `firstHeld` is at the end of the
        // notes, so a hold there just passes a step. "A4 - . C4+E4" gives A4 a length of 2, starts
        // the chord at step 3 and counts 4 steps.
        if (word == "-") {
            for (Note& note : std::span(track.notes).subspan(firstHeld))
                ++note.length;
        } else {
            firstHeld = track.notes.size();
            for (const std::string_view name : word == "." ? std::vector<std::string_view>() : Split(word, '+'))
                track.notes.push_back({.start = track.steps, .frequency = FrequencyOf(name, pattern)});
        }
        ++track.steps;
    }
}

} // namespace

void Layer::Describe(Fields& fields) {
    fields.Optional("wave", wave);
    fields.Optional("pitch", pitch);
    fields.Optional("gain", gain);
    fields.Optional("at", at);
    fields.Optional("attack", attack);
    fields.Optional("decay", decay);
    fields.Optional("sustain", sustain);
    fields.Optional("release", release);
    fields.Optional("lowPass", lowPass);
    fields.Optional("highPass", highPass);
    fields.Optional("resonance", resonance);
    fields.Optional("fmRatio", fmRatio);
    fields.Optional("fmDepth", fmDepth);
    fields.Optional("tremolo", tremolo);
    // `Envelope` and `Filter` divide by the first four, and a negative `at` could put the start
    // before the first sample.
    fields.Check(attack > 0 && decay > 0 && release > 0 && resonance > 0 && at >= 0,
                 "'attack', 'decay', 'release' and 'resonance' must be above 0, and 'at' not below");
}

void Track::Describe(Fields& fields) {
    fields.Required("instrument", instrument);
    fields.Shorthand<Node>("notes", [this](const Node& pattern) { ReadPattern(*this, pattern); });
    fields.Optional("division", division);
    fields.Optional("gain", gain);
    fields.Optional("repeat", repeat);
    // `steps` is counted by `ReadPattern`, so it stays 0 without a pattern. `MixTrack` divides by
    // both values.
    fields.Check(steps > 0 && division > 0, "a track needs 'notes', and a 'division' above 0");
}

void Patch::Describe(Fields& fields) {
    fields.Required("length", length);
    fields.Optional("loop", loop);
    fields.Optional("tempo", tempo);
    fields.Optional("layers", layers);
    fields.Optional("tracks", tracks);
    fields.Optional("drive", drive);
    fields.Optional("reverb", reverb);
    fields.Optional("peak", peak);
    // The least length matches the fade at the end of a sound, which would otherwise reach back
    // before the first sample.
    fields.Check(length >= 0.01f && tempo > 0, "'length' and 'tempo' must be above 0");
    fields.Check(peak > 0 && peak < 1, "'peak' must lie between 0 and 1");
}

} // namespace bake
