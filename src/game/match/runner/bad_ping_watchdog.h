#pragma once

#include "game/core/prelude.h"

namespace game {

class IGameMode;

/// Takes a player whose ping stays too high out of a match among people, where the lag would spoil it for everybody.
namespace BadPingWatchdog {

bool IsNeeded(const IGameMode& mode);
Sequence CheckBadPingProcessing(Ref<IGameMode> mode);

} // namespace BadPingWatchdog

} // namespace game
