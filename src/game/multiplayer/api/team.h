#pragma once

#include "game/core/prelude.h"

namespace game {

enum class Team : uint8_t {
    /// Not assigned yet.
    Unknown,
    /// Everybody for themselves.
    NoTeam,
    YellowTeam,
    RedTeam,
    BlueTeam,
    MagentaTeam,
    CyanTeam,
};
ENUM_NAMES(Team, Unknown, NoTeam, YellowTeam, RedTeam, BlueTeam, MagentaTeam, CyanTeam);

} // namespace game
