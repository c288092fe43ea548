#pragma once

#include "game/core/values/observable_value.h"

namespace game {

/// The one source of "now" for whatever must not follow the device's clock. It asks the time servers of the setting
/// "timeServers" once a run, and failing those the backend; until one answers it is the device's clock.
class NTPDateTime : public Tracked {
public:
    /// Throws before the hub has created it.
    static NTPDateTime& Instance();
    static NTPDateTime& CreateStaticInstance();
    static void RemoveInstance();

    Ticks NowUtc() const;
    bool SyncLaunched() const { return m_syncLaunched; }
    void LaunchSyncTime();

    /// Nothing for what is not a server's good answer.
    static std::optional<Ticks> ParseNtpResponse(std::span<const std::uint8_t> data);

    ObservableValue<bool> DateSynchronized;

private:
    Task<> SynchronizeDateAsync();
    Task<std::optional<Ticks>> RequestTimeFromServer(std::string server);
    Task<> RequestTimeFromBackend();
    void Adopt(Ticks date);

    Ticks m_ntpDate = 0;
    double m_updateTime = 0;
    bool m_syncLaunched = false;
};

} // namespace game
