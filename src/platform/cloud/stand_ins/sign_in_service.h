#pragma once

#include "platform/cloud/cloud_connection.h"
#include "platform/cloud/stand_ins/cloud_presenter.h"

namespace platform {

/// Only an account on the game's own server exists here; every outside provider is unsupported.
enum class SignInProvider { ServerAccount, Outside };

struct SignInResult {
    /// Empty when the sign-in failed.
    std::string userId{};
    /// Names this sign-in and opens nothing: the real token stays with the platform, which presents it.
    std::string idToken{};
    /// "cancelled" or "unsupported".
    std::string error{};

    bool Succeeded() const { return !userId.empty(); }
};

/// Signs this device in to an account by name and password. It stays signed in across runs.
class SignInService : public Tracked {
public:
    SignInService();

    /// Shows the sign-in dialog until the server accepts or the player cancels. From then on the database lets this
    /// device reach the link, the ban entry and the profile of the result's `userId`.
    Task<SignInResult> SignIn(SignInProvider provider = SignInProvider::ServerAccount);
    /// Takes effect at once; writes that are already on their way still arrive.
    void SignOut();
    bool IsSignedIn() const { return m_connection.HasAccountToken(); }

private:
    Task<SignInResult> Submit(SignInForm form);

    CloudConnection& m_connection;
};

} // namespace platform
