#pragma once

#include "game/core/prelude.h"

namespace game {

/// Who controls a character: a player, a training level, or the bot AI.
enum class BotMode : uint8_t { Off, Static, Dynamic };
ENUM_NAMES(BotMode, Off, Static, Dynamic);

/// The body part that took a hit.
enum class CharacterDamageTagDetector : uint8_t {
    PlayerBodyPelvis,
    PlayerBodyChest,
    PlayerBodyHead,
    PlayerBodyUpperArm,
    PlayerBodyLowerArm,
    PlayerBodyThigh,
    PlayerBodyCalf,
    PlayerBodyFoot,
};
ENUM_NAMES(CharacterDamageTagDetector, PlayerBodyPelvis, PlayerBodyChest, PlayerBodyHead, PlayerBodyUpperArm,
           PlayerBodyLowerArm, PlayerBodyThigh, PlayerBodyCalf, PlayerBodyFoot);

} // namespace game
