#pragma once

#include "tools/bake/sound/patch.h"

namespace bake {

constexpr int k_sampleRate = 44100;

/// Mono samples, scaled to the patch's peak. One patch always gives the same ones.
std::vector<float> Synthesise(const Patch& patch);
/// As 16-bit PCM.
std::string WriteWav(std::span<const float> samples);

} // namespace bake
