#pragma once

#include "game/core/prelude.h"
#include "platform/audio/audio_clip.h"

namespace game {

struct AudioData {
    const AudioClip* clip = nullptr;
    float volume = 1;
};

/// The audio list, the asset "AudioConfig": each clip with its volume.
struct AudioConfig final : DataAsset {
    using List = std::vector<std::pair<const AudioClip*, float>>;

    List sounds;
    List music;
    /// The authored level of the sound group, under the user's volume.
    float soundGainDecibels = 0;

    void Describe(Fields& fields) override {
        fields.Required("sounds", sounds);
        fields.Required("music", music);
        fields.Optional("soundGainDecibels", soundGainDecibels);
    }

    static TextMap<AudioData> ByName(const List& list) {
        TextMap<AudioData> entries;
        for (const auto& [clip, volume] : list)
            entries[clip->Name()] = {clip, volume};
        return entries;
    }
};

} // namespace game
