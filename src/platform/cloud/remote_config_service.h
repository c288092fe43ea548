#pragma once

#include <optional>

#include "platform/base/ticks.h"
#include "platform/cloud/cloud_connection.h"

namespace platform {

enum class FetchStatus { Pending, Success, Throttled, Error };

struct FetchInfo {
    /// Pending also before the first fetch.
    FetchStatus status = FetchStatus::Pending;
    /// When a fetch last succeeded.
    Ticks fetchTime{};
    /// After a throttled fetch, when to try again.
    Ticks throttledUntil{};
};

/// Values that the server's operator sets. Fetched values take effect on `Activate`.
class RemoteConfigService : public Tracked {
public:
    RemoteConfigService();

    /// Always asks the server. Throws `CloudError` when there is no answer; `LastFetch` tells how an answer turned out.
    Task<> Fetch();
    const FetchInfo& LastFetch() const { return m_lastFetch; }
    /// Returns whether any value changed.
    bool Activate();

    /// Each gives nothing for a key that the server does not hold, and the numbers also for a value that is no number.
    /// A list or a map reads as its JSON text.
    std::optional<std::string> Text(std::string_view key) const;
    std::optional<int64_t> Integer(std::string_view key) const;
    std::optional<double> Number(std::string_view key) const;

private:
    CloudConnection& m_connection;
    FetchInfo m_lastFetch;
    Node m_fetched;
    Node m_active;
};

} // namespace platform
