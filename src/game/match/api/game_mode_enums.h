#pragma once

#include "game/core/prelude.h"

namespace game {

/// How the rest of the game tells the modes apart. `NoMatter` is for filters.
enum class EGameModeModificator { PVP, Team, PVP_BR, Team_BR, _1V1, TeamDM, Practice, Tutorial, NoMatter = 1000 };
ENUM_NAMES(EGameModeModificator, PVP, Team, PVP_BR, Team_BR, _1V1, TeamDM, Practice, Tutorial, NoMatter);

enum class EGameModeState { Init, Start, Processing, End, DeInit };
ENUM_NAMES(EGameModeState, Init, Start, Processing, End, DeInit);

enum class EGameModeResult { Victory, Defeat, Tie, NoMatter = 1000 };
ENUM_NAMES(EGameModeResult, Victory, Defeat, Tie, NoMatter);

enum class EGameModeSkydivingMode { Supported, NotSupported };
ENUM_NAMES(EGameModeSkydivingMode, Supported, NotSupported);

} // namespace game
