#include <algorithm>
#include <cstdlib>

#include "platform/base/node.h"
#include "platform/base/text.h"
#include "protocol/cloud/names.h"
#include "server/api/backend.h"

// An input is a few requests, one to a line: the first letter of a player's name, the target, a blank, and the body.
// Requests are signed properly and "@" stands for the latest id that the server made up, so that they reach the
// endpoints.

namespace {

using namespace protocol;

constexpr char k_apiKey[] = "fuzzing";
constexpr server::RateLimit k_unlimited{.perSecond = 1e6, .burst = 1e12};

Credential CredentialOf(const std::string& name) {
    return {name + "-device", name + std::string(32, 's')};
}

std::string Sign(const HttpRequest& http) {
    static const std::vector<server::Endpoint> endpoints = server::GameEndpoints();
    const auto endpoint = std::ranges::find(endpoints, EndpointOf(http.target), &server::Endpoint::name);
    if (endpoint == endpoints.end())
        return {};
    try {
        return server::AuthorizationFor(*endpoint, server::Request(http), k_apiKey);
    } catch (const std::runtime_error&) {
        return {};
    }
}

HttpRequest ParseLine(std::string_view line, const std::string& latestId) {
    const size_t blank = std::min(line.find(' '), line.size());
    HttpRequest request{
        .method = blank < line.size() ? HttpMethod::Post : HttpMethod::Get,
        .target = std::string(line.substr(1, blank - 1)),
        .body = std::string(line.substr(blank)),
        .credential = CredentialOf(line[0] == 'a' ? "ann" : "bob").ToHeader(),
    };
    if (const size_t mark = request.body.find('@'); mark != std::string::npos)
        request.body.replace(mark, 1, latestId);
    request.authorization = Sign(request);
    return request;
}

/// Whether a request that was served acted on the other player's profile, which no request of this one may do: ann
/// and bob each start with their own, and neither can take the other's.
bool ReachedTheOther(const HttpRequest& http, char player) {
    const std::string other = player == 'a' ? "bob" : "ann";
    static const std::vector<server::Endpoint> endpoints = server::GameEndpoints();
    const auto endpoint = std::ranges::find(endpoints, EndpointOf(http.target), &server::Endpoint::name);
    if (endpoint != endpoints.end() && !endpoint->actor.empty() && http.method == HttpMethod::Get)
        return QueryValue(http.target, endpoint->actor) == other;
    const std::optional<platform::Node> body = platform::TryParseJson(http.body);
    if (!body || !body->IsMap())
        return false;
    if (endpoint != endpoints.end() && !endpoint->actor.empty()) {
        const platform::Node& actor = (*body)[endpoint->actor];
        return actor.IsText() && actor.AsText() == other;
    }
    const platform::Node& path = (*body)["path"];
    const bool isProfilePath = (http.target == endpoints::k_read || http.target == endpoints::k_write) &&
                               path.IsArray() && path.Items().size() >= 2 && path.Items()[0].IsText() &&
                               path.Items()[0].AsText() == "UsersProfiles";
    return isProfilePath && path.Items()[1].IsText() && path.Items()[1].AsText() == other;
}

void NoteMadeUpId(const platform::Node& reply, std::string& latestId) {
    const platform::Node& id = reply.IsArray() && !reply.Items().empty() ? reply.Items()[0]["Id"] : reply["PartyId"];
    if (id.IsText())
        latestId = id.AsText();
}

/// One server for all inputs, since making one is slow.
class Fixture {
public:
    void Run(std::string_view input) {
        Reset();
        std::string latestId;
        for (const std::string_view line : platform::Split(input, '\n')) {
            if (line.empty() || line[0] == ' ')
                continue;
            const HttpRequest request = ParseLine(line, latestId);
            const HttpResponse response = m_backend.Handle(request, "peer");
            if (response.status == HttpStatus::ServerError ||
                (response.Succeeded() && ReachedTheOther(request, line[0])))
                std::abort();
            if (response.Succeeded() && !line.substr(1).starts_with("picture"))
                NoteMadeUpId(platform::ParseJson(response.body), latestId);
        }
    }

private:
    void Reset() {
        m_backend.Database().Sql().RunScript(R"(
            DELETE FROM accounts; DELETE FROM sessions; DELETE FROM players; DELETE FROM friends; DELETE FROM invitations;
            DELETE FROM parties; DELETE FROM scores; DELETE FROM messages; DELETE FROM tree; DELETE FROM claims;)");
        for (const std::string name : {"ann", "bob"}) {
            const std::string device = CredentialOf(name).deviceId;
            m_backend.Database().Write({device}, std::vector<std::string>{"AccountsIds", device}, name);
        }
        m_clock.Advance(1);
    }

    platform::TemporaryFolder m_folder;
    platform::SteppedClock m_clock;
    /// Passwords keep a low rate, or stretching them would take all the time.
    server::Backend m_backend{
        {
            .dataFolder = m_folder.Path(),
            .apiKey = k_apiKey,
            .rates = {k_unlimited, k_unlimited, {.perSecond = 0.005, .burst = 4}, k_unlimited, k_unlimited},
        },
        m_clock};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    fixture.Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
