/*
 * Runs a UTC clock from one adopted date plus the real time that has passed since. A launch asks
 * the configured servers in order, one UDP request each, and the first valid reply ends the walk;
 * when none gives a date, the backend is asked. Both routes end in Adopt, whose flag switches
 * NowUtc from the device's time to the adopted one. The single instance lives in a service slot
 * and has to be created before Instance is called.
 */
#include "game/core/time/ntp_date_time.h"

#include "game/backend/api/api_manager.h"
#include "platform/cloud/network_probe.h"
#include "platform/cloud/stand_ins/telemetry.h"
#include "platform/device/launch_settings.h"

namespace game {
namespace {

constexpr std::uint16_t k_ntpPort = 123;
constexpr std::size_t k_packetSize = 48;
/// No leap warning, version 3, a client.
constexpr std::uint8_t k_requestHeader = 0x1B;
constexpr int k_serverMode = 4;
// The transmit stamp fills the last eight bytes of the packet, so a subspan from here to the end
// is exactly 64 bits.
constexpr std::size_t k_transmitStampAt = 40;
constexpr float k_timeoutSeconds = 5;

// Local to this file, so the slot can be reached only through the static methods below.
struct TheInstance {
    std::unique_ptr<NTPDateTime> clock;
};

// The first byte ends up highest: 0x01, 0x02 gives 0x0102. More than eight bytes would push the
// first ones out.
std::uint64_t ReadBigEndian(std::span<const std::uint8_t> bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{},
                           [](auto sum, auto byte) { return sum << 8 | byte; });
}

} // namespace

NTPDateTime& NTPDateTime::Instance() {
    if (!Service<TheInstance>().clock)
        throw std::logic_error("NTPDateTime::Instance not created");
    return *Service<TheInstance>().clock;
}

NTPDateTime& NTPDateTime::CreateStaticInstance() {
    std::unique_ptr<NTPDateTime>& clock = Service<TheInstance>().clock;
    // A second creation keeps the existing clock and whatever it has already synchronised.
    if (clock)
        LogError("NTPDateTime:: Instance already exists");
    else
        clock = std::make_unique<NTPDateTime>();
    return *clock;
}

// References handed out earlier dangle after this, and Instance throws until a clock is created
// again.
void NTPDateTime::RemoveInstance() {
    Service<TheInstance>().clock.reset();
}

Ticks NTPDateTime::NowUtc() const {
    return DateSynchronized.Value() ? m_ntpDate + FromSeconds(Time::Real() - m_updateTime) : Time::UtcNow();
}

void NTPDateTime::LaunchSyncTime() {
    // The flag is never cleared, so a sync that failed is not repeated by a second call.
    if (std::exchange(m_syncLaunched, true))
        LogWarning("NTPDateTime:: Sync already launched");
    else
        SynchronizeDateAsync();
}

std::optional<Ticks> NTPDateTime::ParseNtpResponse(std::span<const std::uint8_t> data) {
    // Has to come first, since the header bytes and the stamp are read without further checks.
    if (data.size() != k_packetSize)
        return std::nullopt;
    const std::uint64_t stamp = ReadBigEndian(data.subspan(k_transmitStampAt));
    const bool isRefusal = data[1] == 0;
    // The low three bits hold the mode. A zero stamp means that the server has no time; let
    // through, it would pass for a date in 2036.
    if ((data[0] & 0b111) != k_serverMode || isRefusal || stamp == 0)
        return std::nullopt;

    // The seconds wrap in 2036; a stamp without its top bit lies after that.
    const auto seconds = static_cast<Ticks>(stamp >> 32) + (stamp >> 63 == 0 ? Ticks{1} << 32 : 0);
    // The low half is a binary fraction of a second: 0x80000000 * 1000 >> 32 is 500. The product
    // fits in 64 bits.
    const auto milliseconds = static_cast<Ticks>((stamp & 0xFFFFFFFF) * 1000 >> 32);
    // Seconds count from 1900, so 2208988800 is the start of 1970.
    return ToTicks({.year = 1900}) + seconds * k_ticksPerSecond + milliseconds * k_ticksPerMillisecond;
}

Task<> NTPDateTime::SynchronizeDateAsync() {
    const auto servers = Service<LaunchSettings>().Get<std::vector<std::string>>("timeServers");
    for (const std::string& server : servers) {
        if (const std::optional<Ticks> date = co_await RequestTimeFromServer(server)) {
            Adopt(*date);
            LogInfo("NTP Sync Successful: {}", FormatIsoDate(*date));
            co_return;
        }
        // Also waited after the last server, before the backend is asked.
        co_await Seconds(1);
    }
    // With no servers configured nothing has failed, so the backend is asked without a report.
    if (!servers.empty()) {
        constexpr std::string_view failure = "NTP Sync Failed: All servers unreachable";
        Log(LogLevel::Warning, failure);
        Service<Telemetry>().ReportError(failure);
    }
    co_await RequestTimeFromBackend();
}

/// `server` is a host, with or without ":port".
Task<std::optional<Ticks>> NTPDateTime::RequestTimeFromServer(std::string server) {
    const std::vector<std::string_view> address = Split(server, ':');
    const auto port = static_cast<std::uint16_t>(address.size() > 1 ? ParseInteger(address[1]).value_or(0) : k_ntpPort);
    std::vector<std::uint8_t> request(k_packetSize);
    request[0] = k_requestHeader;

    const DatagramReply reply =
        co_await Service<NetworkProbe>().QueryUdp(std::string(address[0]), port, request, k_timeoutSeconds);
    // An error is only logged here; whether there is a date is decided by the bytes alone.
    if (!reply.error.empty())
        LogWarning("NTP Sync Error with {}: {}", server, reply.error);
    const std::optional<Ticks> date = ParseNtpResponse(reply.bytes);
    co_return date ? std::optional(*date + FromSeconds(reply.roundTripSeconds)) : std::nullopt;
}

Task<> NTPDateTime::RequestTimeFromBackend() {
    try {
        const Node reply = JsonOf(co_await APIManager::EmptyPostRequest(APIRequests::GET_SERVER_TIME));
        if (reply["success"] != true)
            co_return;
        // Text that is no date makes value throw before Adopt runs, so the clock stays as it was
        // and the catch reports it.
        Adopt(ParseIsoDate(reply["utcTime"].AsText()).value());
        LogInfo("Backend time sync successful: {}", FormatIsoDate(m_ntpDate));
    } catch (const std::exception& error) {
        Service<Telemetry>().ReportError(fmt::format("Backend time sync failed: {}", error.what()));
    }
}

// The date and its real time are stored before the flag, because setting the flag raises an event
// whose listeners may call NowUtc at once.
void NTPDateTime::Adopt(Ticks date) {
    m_ntpDate = date;
    m_updateTime = Time::Real();
    DateSynchronized.Set(true);
}

} // namespace game
