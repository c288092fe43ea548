#pragma once

#include "platform/audio/audio_source.h"

namespace platform {

/// What the sources tell the output.
struct AudioScene {
    Ref<AudioListener> listener;
    /// Kept only while there is an output to hear them.
    std::vector<Ref<AudioSource>> sounding;
    std::uint64_t lastPlaybackId = 0;
    bool isHeard = false;
};

} // namespace platform
