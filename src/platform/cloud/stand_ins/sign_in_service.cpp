/*
 * Repeats the sign-in dialog until `Submit` gets a session or the player cancels. The account
 * token is handed to the connection, which also answers whether the device is signed in.
 */
#include "platform/cloud/stand_ins/sign_in_service.h"

#include "platform/scene/world.h"
#include "protocol/cloud/names.h"

namespace platform {

SignInService::SignInService() : m_connection(Service<CloudConnection>()) {}

Task<SignInResult> SignInService::SignIn(SignInProvider provider) {
    co_await NextFrame();
    const CloudDialogs& dialogs = Service<CloudDialogs>();
    if (provider != SignInProvider::ServerAccount || !dialogs.presenter)
        co_return SignInResult{.error = "unsupported"};

    std::string problem;
    // A refused attempt comes round again with the error's text as the new `problem`. Only
    // `CloudError` is retried; other exceptions end the sign-in and reach the caller.
    while (std::optional<SignInForm> form = co_await dialogs.presenter->AskSignIn(problem)) {
        try {
            co_return co_await Submit(std::move(*form));
        } catch (const CloudError& error) {
            problem = error.what();
        }
    }
    co_return SignInResult{.error = "cancelled"};
}

void SignInService::SignOut() {
    // Posted while the connection still holds the token.
    m_connection.PostInOrder(protocol::endpoints::k_signOut, Node::MakeMap());
    m_connection.SetAccountToken({});
}

Task<SignInResult> SignInService::Submit(SignInForm form) {
    Node request = Node::MakeMap({{"name", form.name}, {"password", form.password}});
    const std::string_view endpoint =
        form.isNewAccount ? protocol::endpoints::k_register : protocol::endpoints::k_signIn;
    // An exception here leaves before `SetAccountToken`, so a failed attempt does not replace the
    // token already held.
    const Node session = JsonOf(co_await m_connection.PostInOrder(endpoint, request));
    const std::string& token = session["token"].AsText();
    m_connection.SetAccountToken(token);
    co_return SignInResult{.userId = session["userId"].AsText(), .idToken = protocol::HashSecret(token)};
}

} // namespace platform
