#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"

namespace bake {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
ENUM_NAMES(Wave, Sine, Triangle, Square, Saw, Noise);

/// One oscillator with its envelope and filters. Its curves run over the seconds since it began.
struct Layer {
    Wave wave = Wave::Sine;
    /// In hertz; in an instrument, a multiple of the note's pitch.
    platform::Curve pitch = platform::Curve::Constant(1);
    float gain = 1;
    /// Seconds after the sound's, or the note's, start.
    float at = 0;
    float attack = 0.002f;
    /// Seconds in which it dies away to a thousandth of what lies above `sustain`.
    float decay = 0.3f;
    /// The level that a held note keeps, and the seconds that it takes to go when let go.
    float sustain = 0;
    float release = 0.05f;
    /// Cut-off frequencies; no keys mean no filter.
    platform::Curve lowPass;
    platform::Curve highPass;
    float resonance = 0.7f;
    /// Frequency modulation: the modulator's ratio to the pitch, and its depth.
    float fmRatio = 0;
    platform::Curve fmDepth;
    /// Hertz and depth of a wavering in loudness.
    platform::Vector2 tremolo;

    void Describe(platform::Fields& fields);
};

struct Note {
    /// In steps of the track.
    int start = 0;
    int length = 1;
    float frequency = 0;
};

/// A pattern of notes on an instrument, repeated to the sound's end if `repeat` is set.
struct Track {
    std::vector<Layer> instrument;
    std::vector<Note> notes;
    int steps = 0;
    /// Steps to a beat.
    float division = 2;
    float gain = 1;
    bool repeat = false;

    void Describe(platform::Fields& fields);
};

struct Patch {
    float length = 1;
    /// What rings past the end wraps round to the start, so that it loops without a seam.
    bool loop = false;
    float tempo = 120;
    std::vector<Layer> layers;
    std::vector<Track> tracks;
    /// Soft clipping, which thickens a sound; 0 is none.
    float drive = 0;
    /// How much of a room is heard, from 0 to 1.
    float reverb = 0;
    float peak = 0.8f;

    void Describe(platform::Fields& fields);
};

} // namespace bake
