#pragma once

#include <array>

#include "platform/base/enum_names.h"

namespace platform {

enum class MixerGroup { Sound, Music };
ENUM_NAMES(MixerGroup, Sound, Music);

/// The loudness and tone of each group of sources. Reach it as `Service<AudioMixer>()`.
class AudioMixer {
public:
    static constexpr float k_offDecibels = -80;
    static constexpr float k_openCutoff = 22000;

    struct Group {
        float volumeDecibels = 0;
        /// Makes up for what the low-pass takes away.
        float gainDecibels = 0;
        /// Of the low-pass, in hertz.
        float cutoff = k_openCutoff;

        /// The factor for the samples: 0 when the volume is off.
        float Amplitude() const;
    };

    /// Silences both groups.
    bool isMuted = false;

    Group& operator[](MixerGroup group) { return m_groups[static_cast<std::size_t>(group)]; }

private:
    std::array<Group, 2> m_groups;
};

} // namespace platform
