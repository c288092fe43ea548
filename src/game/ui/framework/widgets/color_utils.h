#pragma once

#include "game/core/prelude.h"
#include "platform/math/color.h"

namespace game::ColorUtils {

/// Six or eight hexadecimal digits, with any "#" or "0x". Anything else is white.
Color HexToColor(std::string hex);

} // namespace game::ColorUtils
