#pragma once

#include "game/core/prelude.h"
#include "platform/device/launch_settings.h"

// Stands in for the input configuration's target platform, until the input manager keeps that.

namespace game {

inline bool IsTouchTheInputTarget() {
    return Service<LaunchSettings>().Get<std::string>("input") == "touch";
}

inline bool IsGamepadTheInputTarget() {
    return false;
}

} // namespace game
