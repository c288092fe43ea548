#pragma once

#include "game/core/values/observable_value.h"

namespace game {

/// Whether the game is online: its server answers, or else the address of the setting "probeAddress" does.
class InternetChecker : public Tracked {
public:
    static InternetChecker& Instance() { return Service<InternetChecker>(); }

    Task<bool> CheckInternetConnectionAsync();

    /// The result of the last check.
    ObservableValue<bool> HasConnection;
};

} // namespace game
