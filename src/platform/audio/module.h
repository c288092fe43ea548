#pragma once

namespace platform {

class Registry;

void RegisterAudio(Registry& registry);

/// Makes sounds audible from now on. Without this call, or on a machine without a sound device, they play silently and
/// everything else about them is the same.
void OpenAudioDevice();

} // namespace platform
