#pragma once

#include <filesystem>

namespace platform {

class Registry;

void RegisterAudio(Registry& registry);

/// Makes sounds audible from now on. Without this call, or on a machine without a sound device, they play silently and
/// everything else about them is the same.
void OpenAudioDevice();
/// In place of a device: everything heard from now on is mixed as the game's clock advances and written to that WAV
/// file, as a device would have played it. Throws when it cannot be.
void RecordAudio(const std::filesystem::path& file);

} // namespace platform
