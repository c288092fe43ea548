/*
 * Asks for the server first and pings the probe address only when that fails, then publishes the
 * answer through HasConnection before handing it to the caller.
 */
#include "game/core/network/internet_checker.h"

#include "platform/cloud/network_probe.h"
#include "platform/device/launch_settings.h"

namespace game {

Task<bool> InternetChecker::CheckInternetConnectionAsync() {
    constexpr float pingTimeoutSeconds = 5;
    bool isOnline = co_await Service<NetworkProbe>().IsServerReachable();
    if (!isOnline)
        isOnline = co_await Service<NetworkProbe>().Ping(Service<LaunchSettings>().Get<std::string>("probeAddress"),
                                                         pingTimeoutSeconds);
    HasConnection.Set(isOnline);
    co_return isOnline;
}

} // namespace game
