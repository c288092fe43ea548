/*
 * Offers the services that the game's own requests build on: server time, configuration, pictures,
 * database access, accounts and push messages. Handlers pass the request's values to a service and
 * turn the result into a reply. Registering and signing in take two steps, a function that picks
 * the password's Stretching and a handler that works with the stretched result.
 */
#include "protocol/cloud/names.h"
#include "server/api/endpoints.h"

namespace server {
namespace {

using platform::Node;

// Register and SignIn share this reply, so a new account is signed in without a second request.
std::string ToJson(const AccountSession& session) {
    return WriteJson(Node::MakeMap({{"userId", session.accountId}, {"token", session.token}}));
}

std::string Hello(Services& services, const Request& /*request*/) {
    return WriteJson(Node::MakeMap({{"unixMs", platform::ToUnixMilliseconds(services.clock.UtcNow())}}));
}

std::string Read(Services& services, const Request& request) {
    // When the database has no value at the path, the reply is the JSON null, not an error.
    return services.database.Read(request.caller, request.Texts("path")).value_or("null");
}

std::string Write(Services& services, const Request& request) {
    services.database.Write(request.caller, request.Texts("path"), request.Value("value"));
    return k_emptyReply;
}

Stretching StretchingForRegister(Services& services, const Request& request) {
    // A new account has no Stretching yet, so one is made here. Register receives it along with
    // the stretched password and passes both on.
    return services.database.Identities().StretchingForNew(request.Text("name"), request.Text("password"));
}

std::string Register(Services& services, const Request& request) {
    return ToJson(services.database.Identities().Register(request.caller, request.Text("name"), request.stretching,
                                                          request.stretched));
}

Stretching StretchingForSignIn(Services& services, const Request& request) {
    // An existing account must be stretched as it was at registration, so this looks the
    // Stretching up by name. A different one would give a result that cannot match.
    return services.database.Identities().StretchingOf(request.Text("name"));
}

std::string SignIn(Services& services, const Request& request) {
    return ToJson(
        services.database.Identities().SignInStretched(request.caller, request.Text("name"), request.stretched));
}

std::string SignOut(Services& services, const Request& request) {
    services.database.Identities().SignOut(request.caller);
    return k_emptyReply;
}

std::string CollectPush(Services& services, const Request& request) {
    // Asking for messages also acknowledges the earlier ones: Collect deletes the device's
    // messages up to lastReceived before it reads the rest.
    return WriteJson(services.mailboxes.Collect(request.caller, request.Integer("lastReceived")));
}

std::string RemoteConfig(Services& services, const Request& /*request*/) {
    return WriteJson(services.files.RemoteConfig());
}

std::string Picture(Services& services, const Request& request) {
    // The file's content is the reply itself, with no JSON around it.
    return services.files.Picture(request.Text("name"));
}

} // namespace

std::vector<Endpoint> PlatformEndpoints() {
    using enum protocol::HttpMethod;
    using namespace protocol::endpoints;
    // The two password entries name their Stretching function after the handler. The last value of
    // the push entry is the reply for an empty mailbox and has to equal what CollectPush writes
    // for an empty array.
    return {
        {k_hello, Get, Access::Public, Hello},
        {k_remoteConfig, Get, Access::Public, RemoteConfig},
        {k_picture, Get, Access::Public, Picture},
        {k_read, Post, Access::Device, Read},
        {k_write, Post, Access::Device, Write},
        // An empty collection leaves no message of the device behind, and what else it drops has expired for every
        // reader, so that asking again finds the mailbox as empty until something is written.
        {k_push, Post, Access::Device, CollectPush, {}, {}, nullptr, "[]"},
        {k_register, Post, Access::Password, Register, {}, {}, StretchingForRegister},
        {k_signIn, Post, Access::Password, SignIn, {}, {}, StretchingForSignIn},
        {k_signOut, Post, Access::Device, SignOut},
    };
}

} // namespace server
