#pragma once

#include <vector>

#include "server/api/leaderboards.h"
#include "server/api/parties.h"
#include "server/api/request.h"
#include "server/database/published_files.h"

namespace server {

/// All that the endpoints work on.
struct Services {
    const platform::Clock& clock;
    PublishedFiles files;
    Database database;
    Players players{database.Sql()};
    Mailboxes mailboxes{database, clock};
    Friends friends{database, mailboxes, clock};
    Parties parties{database, players, friends, mailboxes, clock};
    Leaderboards leaderboards{database.Sql(), clock};
};

/// What a request must bring to be served.
enum class Access {
    Public,
    /// A device's credential.
    Device,
    /// A device's credential; it tries a password, and so is held to a much lower rate.
    Password,
    /// A device's credential, and the signature of the API key over `signedValues`.
    Signed,
};

struct Endpoint {
    std::string_view name;
    protocol::HttpMethod method;
    Access access;
    /// Returns the body of the reply, or throws a `Refusal`.
    std::string (*serve)(Services&, const Request&);
    /// The value that names the user who acts, whom the caller must own. Without one, `serve` checks the caller itself.
    std::string_view actor{};
    std::vector<std::string_view> signedValues{};
    /// For an endpoint that takes a password: what to stretch "password" with. The backend stretches it outside its
    /// lock and hands the result to `serve` as the request's `stretched`.
    Stretching (*stretching)(Services&, const Request&) = nullptr;
    /// A reply that the same request, from the same caller, is sure to get again for as long as the database does not
    /// change, and whose serving then changes nothing that any request could see. The backend gives it back without
    /// serving the request, as a client polling an empty mailbox asks the same again and again.
    std::string_view repeatedReply{};
};

/// The database, accounts, push, remote configuration and pictures.
std::vector<Endpoint> PlatformEndpoints();
/// Friends, parties, leaderboards and the time.
std::vector<Endpoint> GameEndpoints();

inline constexpr char k_emptyReply[] = "{}";

} // namespace server
