/*
 * Connects audio to the rest of the engine: component and `.wav` registration, then two ways to
 * install the output service.
 */
#include "platform/audio/module.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/internal/audio_output.h"
#include "platform/scene/world.h"

namespace platform {

void RegisterAudio(Registry& registry) {
    registry.AddComponents<AudioSource, AudioListener>();
    registry.AddFiles<AudioClip>(
        {".wav"}, [](const AssetFile& file) { return std::make_unique<AudioClip>(file); }, AudioClip::k_headBytes);
}

void OpenAudioDevice() {
    try {
        // Only a `std::runtime_error` is swallowed here; `RecordAudio` lets the same failure reach
        // its caller.
        InstallService<AudioOutput>();
    } catch (const std::runtime_error& error) {
        LogWarning("The game will be silent: {}", error.what());
    }
}

void RecordAudio(const std::filesystem::path& file) {
    InstallService<AudioOutput>(file);
}

} // namespace platform
