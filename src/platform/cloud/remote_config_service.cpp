/*
 * Keeps two copies of the server's values. `Fetch` replaces the fetched copy, and `Activate`
 * copies it over the active one, which is the only one that the getters read.
 */
#include "platform/cloud/remote_config_service.h"

#include "platform/scene/world.h"
#include "protocol/cloud/names.h"

namespace platform {

RemoteConfigService::RemoteConfigService() : m_connection(Service<CloudConnection>()) {}

Task<> RemoteConfigService::Fetch() {
    m_lastFetch.status = FetchStatus::Pending;
    const HttpResponse response = co_await m_connection.Get(protocol::endpoints::k_remoteConfig);
    const Ticks now = Time::UtcNow();

    // Set before the answer is examined, so that an exception from `JsonOf` leaves Error behind
    // and not Pending.
    m_lastFetch.status = FetchStatus::Error;
    if (response.status == protocol::HttpStatus::TooManyRequests) {
        m_lastFetch.status = FetchStatus::Throttled;
        m_lastFetch.throttledUntil = now + k_ticksPerSecond;
    } else if (response.Succeeded() || !response.Answered()) {
        // A request without an answer comes here too, for `JsonOf` to throw. The values fetched
        // earlier then stay as they were.
        m_fetched = JsonOf(response);
        // Replaces the whole record, which also clears `throttledUntil`.
        m_lastFetch = {.status = FetchStatus::Success, .fetchTime = now};
    }
}

bool RemoteConfigService::Activate() {
    const bool changed = m_active != m_fetched;
    m_active = m_fetched;
    return changed;
}

std::optional<std::string> RemoteConfigService::Text(std::string_view key) const {
    const Node& value = m_active[key];
    if (value.IsNull())
        return std::nullopt;
    // A text comes back without quotes; the number 5 comes back as "5".
    return value.IsText() ? value.AsText() : WriteJson(value);
}

std::optional<int64_t> RemoteConfigService::Integer(std::string_view key) const {
    const Node& value = m_active[key];
    return value.IsInteger() ? std::optional(value.AsInteger()) : std::nullopt;
}

std::optional<double> RemoteConfigService::Number(std::string_view key) const {
    const Node& value = m_active[key];
    return value.IsNumber() ? std::optional(value.AsNumber()) : std::nullopt;
}

} // namespace platform
