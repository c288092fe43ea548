#pragma once

#include "game/app/api/config.h"
#include "game/app/api/game_core_handle.h"

namespace game {

class ApplicationStateContext;
class Localization;

/// The one point from which the configuration and the services are reached.
class Game {
public:
    /// Throws when there is no asset named "Config".
    static IConfig& Config();
    /// Throws before the hub has woken.
    static GameCoreHandle& CoreHandle();
    static bool HasCoreHandle();
    /// Null until the hub is set.
    static GameCoreHandle* FindCoreHandle();
    static void SetGameCoreHandle(GameCoreHandle& hub);

    static ApplicationStateContext& State();
    static game::Localization& Localization();
};

} // namespace game
