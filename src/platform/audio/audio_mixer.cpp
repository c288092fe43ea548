/*
 * Turns decibels into a sample factor: -26 plus a gain of 6 gives 0.1.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

namespace platform {

float AudioMixer::Group::Amplitude() const {
    return volumeDecibels <= k_offDecibels ? 0 : std::pow(10.0f, (volumeDecibels + gainDecibels) / 20);
}

} // namespace platform
