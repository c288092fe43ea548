#pragma once

#include <filesystem>
#include <mutex>
#include <semaphore>
#include <string>
#include <unordered_map>

#include "platform/base/files.h"
#include "server/api/endpoints.h"
#include "server/api/rate_limiter.h"

namespace server {

struct RequestRates {
    RateLimit perAddress{.perSecond = 2000, .burst = 4000};
    RateLimit newDevicesPerAddress{.perSecond = 0.2, .burst = 100};
    RateLimit passwordsPerAddress{.perSecond = 0.1, .burst = 10};
    RateLimit passwordsPerName{.perSecond = 0.1, .burst = 10};
    RateLimit perDevice{.perSecond = 200, .burst = 2000};
    RateLimit signedPerDevice{.perSecond = 2, .burst = 120};
};

struct BackendSettings {
    /// Holds the database, and the operator's remote configuration and pictures.
    std::filesystem::path dataFolder{};
    /// Holds the remote configuration and the pictures that ship with the game.
    std::filesystem::path shippedFolder = platform::ContentFolder() / "assets" / "server";
    /// When empty, a random one is made on the first run and kept in the data folder.
    std::string apiKey{};
    RequestRates rates{};
};

/// Answers every HTTP request: finds its endpoint, checks who sent it, and serves it whole or not at all. It has no
/// socket. Several threads may call it at once: they take turns, but a password is stretched beside the others.
class Backend {
public:
    Backend(const BackendSettings& settings, const platform::Clock& clock);

    /// `peer` is the address that the request came from.
    protocol::HttpResponse Handle(const protocol::HttpRequest& http, const std::string& peer);

    const std::string& ApiKey() const { return m_apiKey; }
    server::Database& Database() { return m_services.database; }

private:
    std::string Serve(const protocol::HttpRequest& http, const std::string& peer);
    const Endpoint& Route(const protocol::HttpRequest& http) const;
    Caller Authenticate(std::string_view header, const std::string& peer);
    void CheckSigned(const Endpoint& endpoint, const Request& request, std::string_view authorization);
    /// Refuses a signed timestamp far from the server's clock, and a request already taken.
    void CheckFresh(int64_t timestamp, std::string_view authorization);
    int64_t NowMs() const;
    /// Whether a request repeats the last one kept, with the database unchanged since: it gets its endpoint's
    /// `repeatedReply`.
    bool Repeats(const Endpoint& endpoint, const protocol::HttpRequest& http, const std::string& peer);
    void KeepReply(const Endpoint& endpoint, const protocol::HttpRequest& http, const std::string& peer,
                   const Caller& caller, const std::string& reply);
    /// Stretches the request's password without the lock, a few at a time, so that the other requests keep their speed.
    void StretchPassword(const Endpoint& endpoint, Request& request, const std::string& peer,
                         std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::counting_semaphore<> m_stretchingSlots;
    std::string m_apiKey;
    Services m_services;
    std::vector<Endpoint> m_endpoints;
    RateLimiter m_addressRate;
    RateLimiter m_newDeviceRate;
    RateLimiter m_passwordRate;
    RateLimiter m_passwordNameRate;
    RateLimiter m_deviceRate;
    RateLimiter m_signedRate;
    /// The signatures of the timestamped requests taken, until their timestamps leave the window.
    std::unordered_map<std::string, int64_t> m_seenSignatures;
    int64_t m_nextSweepSeconds = 0;

    /// The last request served whose reply is its endpoint's `repeatedReply`. Its buffers are kept, so that keeping
    /// the next one allocates nothing.
    struct Kept {
        const Endpoint* endpoint = nullptr;
        protocol::HttpRequest request;
        std::string peer;
        Caller caller;
        std::pair<int64_t, int64_t> version;
    };
    Kept m_kept;
};

/// The authorisation header that a rightly signed request carries.
std::string AuthorizationFor(const Endpoint& endpoint, const Request& request, std::string_view apiKey);

} // namespace server
