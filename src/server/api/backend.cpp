/*
 * Takes an HTTP request through a fixed chain of checks and turns refusals and errors into a
 * status. `Handle` calls `Serve`, which charges the sender's address, finds the endpoint, and then
 * either gives back a kept reply or authenticates the device, makes the password or signature
 * checks that the endpoint's access asks for, and serves it. A check that fails throws, so the
 * steps after it do not run. One mutex guards the database, the rate limiters, the seen signatures
 * and the kept reply, and is given up only while a password is stretched.
 */
#include "server/api/backend.h"

#include <algorithm>
#include <iterator>

#include "platform/base/crypto.h"
#include "platform/base/log.h"
#include "platform/base/secret_file.h"
#include "server/database/refusal.h"

namespace server {
namespace {

constexpr size_t k_apiKeyLength = 32;
/// How far a signed timestamp may stray from the server's clock, either way. A signed request is taken once in that
/// time, and is too old after it.
constexpr int64_t k_signedTimeWindowSeconds = 300;
constexpr std::string_view k_timestampValue = "timestamp";

/// Passwords stretched at once; more would take the processor from everybody else.
constexpr std::ptrdiff_t k_stretchingSlots = 4;

std::string LoadApiKey(const std::filesystem::path& dataFolder) {
    return platform::SecretFile(dataFolder / "server_secrets.json").FindOrMake("apiKey", k_apiKeyLength);
}

std::filesystem::path PrepareDatabaseFile(const std::filesystem::path& dataFolder) {
    create_directories(dataFolder);
    return Database::FileIn(dataFolder);
}

} // namespace

Backend::Backend(const BackendSettings& settings, const platform::Clock& clock)
    : m_stretchingSlots(k_stretchingSlots),
      m_apiKey(settings.apiKey.empty() ? LoadApiKey(settings.dataFolder) : settings.apiKey),
      m_services{clock,
                 {settings.dataFolder, settings.shippedFolder},
                 server::Database(PrepareDatabaseFile(settings.dataFolder))},
      m_endpoints(PlatformEndpoints()),
      m_addressRate(settings.rates.perAddress),
      m_newDeviceRate(settings.rates.newDevicesPerAddress),
      m_passwordRate(settings.rates.passwordsPerAddress),
      m_passwordNameRate(settings.rates.passwordsPerName),
      m_deviceRate(settings.rates.perDevice),
      m_signedRate(settings.rates.signedPerDevice) {
    // The list must be complete here: `m_kept.endpoint` points into it, and growing it later could
    // leave that pointer dangling.
    std::ranges::move(GameEndpoints(), std::back_inserter(m_endpoints));
}

protocol::HttpResponse Backend::Handle(const protocol::HttpRequest& http, const std::string& peer) {
    try {
        return {HttpStatus::Ok, Serve(http, peer)};
    } catch (const Refusal& refusal) {
        // A refusal's own text goes to the client, while the text of any other error goes only to
        // the log.
        return {refusal.Status(), refusal.what()};
    } catch (const std::exception& error) {
        platform::LogError("The server could not answer \"{}\": {}", protocol::EndpointOf(http.target), error.what());
        return {HttpStatus::ServerError, "the server could not answer"};
    }
}

std::string Backend::Serve(const protocol::HttpRequest& http, const std::string& peer) {
    std::unique_lock lock(m_mutex);
    // Charged before routing, so that requests for unknown endpoints count as well.
    m_addressRate.Admit(peer, NowMs());
    const Endpoint& endpoint = Route(http);
    if (Repeats(endpoint, http, peer)) {
        // A repeat skips `Authenticate`, which otherwise charges the device. The equal credential
        // and the unchanged database vouch for the kept caller.
        m_deviceRate.Admit(m_kept.caller.deviceId, NowMs());
        return std::string(endpoint.repeatedReply);
    }
    Request request(http);
    if (endpoint.access != Access::Public)
        request.caller = Authenticate(http.credential, peer);
    // The lock is released in here, so other requests may have changed the database by the time
    // `serve` runs.
    if (endpoint.access == Access::Password)
        StretchPassword(endpoint, request, peer, lock);
    // A timestamped signature is recorded before serving and outside `Atomically`. If `serve` then
    // refuses, sending the same signature again still gets a conflict.
    if (endpoint.access == Access::Signed)
        CheckSigned(endpoint, request, http.authorization);
    std::string reply = Database().Sql().Atomically([&] { return endpoint.serve(m_services, request); });
    KeepReply(endpoint, http, peer, request.caller, reply);
    return reply;
}

// The null endpoint of an empty or discarded record matches nothing. The version is asked for only
// once everything else is equal.
bool Backend::Repeats(const Endpoint& endpoint, const protocol::HttpRequest& http, const std::string& peer) {
    const protocol::HttpRequest& kept = m_kept.request;
    const bool repeats = m_kept.endpoint == &endpoint && http.method == kept.method && http.target == kept.target &&
                         http.body == kept.body && http.credential == kept.credential &&
                         http.authorization == kept.authorization && peer == m_kept.peer;
    return repeats && Database().Sql().Version() == m_kept.version;
}

void Backend::KeepReply(const Endpoint& endpoint, const protocol::HttpRequest& http, const std::string& peer,
                        const Caller& caller, const std::string& reply) {
    // Cleared first and set again last, so that an exception halfway through the copying cannot
    // leave a mixed record that matches. It also means that any request served in between discards
    // the record, even one whose own reply is not kept.
    m_kept.endpoint = nullptr;
    // A signed request is taken once: its repeat must be refused, not answered.
    if (endpoint.repeatedReply.empty() || reply != endpoint.repeatedReply || endpoint.access != Access::Device)
        return;
    m_kept.request.method = http.method;
    m_kept.request.target.assign(http.target);
    m_kept.request.body.assign(http.body);
    m_kept.request.credential.assign(http.credential);
    m_kept.request.authorization.assign(http.authorization);
    m_kept.peer.assign(peer);
    m_kept.caller.deviceId.assign(caller.deviceId);
    m_kept.caller.accountId.assign(caller.accountId);
    // Taken after serving, so changes that the request itself made are already counted in it.
    m_kept.version = Database().Sql().Version();
    m_kept.endpoint = &endpoint;
}

// Only the first entry with the name is looked at, so a name listed twice under different methods
// would answer the second method with "not allowed".
const Endpoint& Backend::Route(const protocol::HttpRequest& http) const {
    const auto endpoint = std::ranges::find(m_endpoints, protocol::EndpointOf(http.target), &Endpoint::name);
    Require(endpoint != m_endpoints.end(), HttpStatus::NotFound, "there is no such endpoint");
    Require(endpoint->method == http.method, HttpStatus::MethodNotAllowed, "the endpoint takes another method");
    return *endpoint;
}

Caller Backend::Authenticate(std::string_view header, const std::string& peer) {
    const auto credential = protocol::Credential::FromHeader(header);
    Require(credential.has_value(), HttpStatus::Unauthorized, "the request carries no credential");
    // An unknown device is charged to its address, since a sender who keeps making up device IDs
    // would never reach a limit per device.
    if (!Database().Identities().KnowsDevice(credential->deviceId))
        m_newDeviceRate.Admit(peer, NowMs());
    Caller caller = Database().Identities().Authenticate(*credential);
    m_deviceRate.Admit(caller.deviceId, NowMs());
    return caller;
}

// The rate comes first, so wrong signatures use it up too. The timestamp comes last, so
// `m_seenSignatures` only ever holds signatures that passed the other checks.
void Backend::CheckSigned(const Endpoint& endpoint, const Request& request, std::string_view authorization) {
    m_signedRate.Admit(request.caller.deviceId, NowMs());
    const std::string expected = AuthorizationFor(endpoint, request, m_apiKey);
    Require(platform::ConstantTimeEquals(authorization, expected), HttpStatus::Unauthorized, "the signature is wrong");

    // Every client holds the key, so a good signature says nothing about who is asking.
    Require(endpoint.actor.empty() || Database().Owns(request.caller, request.Id(endpoint.actor)),
            HttpStatus::Forbidden, "the caller is not that user");
    if (std::ranges::count(endpoint.signedValues, k_timestampValue) > 0)
        CheckFresh(request.Integer(k_timestampValue), authorization);
}

void Backend::CheckFresh(int64_t timestamp, std::string_view authorization) {
    // Ticks since the Unix epoch, cut to whole seconds. At 1000, timestamps from 700 to 1300 pass
    // and 699 is refused.
    const int64_t now = (m_services.clock.UtcNow() - platform::k_unixEpoch) / platform::k_ticksPerSecond;
    Require(std::abs(timestamp - now) <= k_signedTimeWindowSeconds, HttpStatus::Unauthorized,
            "the timestamp is too far from the server's time");
    // Sweeps at most once a second, as the whole map is walked. A timestamp of 1000 is stored with
    // 1300: at 1300 it still passes the window and is still remembered, and at 1301 it is dropped
    // just as the window refuses it.
    if (now >= m_nextSweepSeconds) {
        std::erase_if(m_seenSignatures, [now](const auto& seen) { return seen.second < now; });
        m_nextSweepSeconds = now + 1;
    }
    // A replay carries the same signature; once its timestamp is out of the window it is refused as too old.
    const bool isNew =
        m_seenSignatures.try_emplace(std::string(authorization), timestamp + k_signedTimeWindowSeconds).second;
    Require(isNew, HttpStatus::Conflict, "the request has been taken already");
}

// Expects the lock held and returns with it held again, but leaves it released when the stretching
// throws. An endpoint with `Access::Password` must set `stretching`, which is called without a
// check for null.
void Backend::StretchPassword(const Endpoint& endpoint, Request& request, const std::string& peer,
                              std::unique_lock<std::mutex>& lock) {
    m_passwordRate.Admit(peer, NowMs());
    std::string name = request.Text("name");
    // Spellings such as "Bob" and "BOB" share one allowance, so changing the case of a name gains
    // no further tries.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    m_passwordNameRate.Admit(name, NowMs());
    request.stretching = endpoint.stretching(m_services, request);

    // Released before waiting for a slot; otherwise one request waiting here would hold up all the
    // others.
    lock.unlock();
    m_stretchingSlots.acquire();
    try {
        request.stretched = Stretch(request.Text("password"), request.stretching);
    } catch (...) {
        m_stretchingSlots.release();
        throw;
    }
    // The slot is given back before the lock is awaited, so it is not held idle while other
    // requests are served.
    m_stretchingSlots.release();
    lock.lock();
}

// Time for the rate limiters, from the clock's `Seconds`; `CheckFresh` uses `UtcNow` instead,
// because it compares with a client's timestamp.
int64_t Backend::NowMs() const {
    return platform::FromSeconds(m_services.clock.Seconds()) / platform::k_ticksPerMillisecond;
}

// The values are joined in the order of `signedValues`, so a client has to sign them in that same
// order. The result is the Base64 of an HMAC-SHA-256 behind the bearer scheme, and `CheckSigned`
// compares the whole header with it.
std::string AuthorizationFor(const Endpoint& endpoint, const Request& request, std::string_view apiKey) {
    std::string signedText;
    for (const std::string_view name : endpoint.signedValues)
        signedText += request.SignedForm(name);
    const std::string signature = platform::ToBase64(platform::Hmac(platform::Digest::Sha256, apiKey, signedText));
    return std::string(protocol::k_bearerScheme) + signature;
}

} // namespace server
