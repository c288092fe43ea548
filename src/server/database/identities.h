#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/cloud/credential.h"
#include "server/database/sql.h"

namespace server {

/// Who a request has been proved to come from.
struct Caller {
    std::string deviceId{};
    /// Empty while no account is signed in.
    std::string accountId{};

    bool Is(std::string_view id) const { return id == deviceId || (!accountId.empty() && id == accountId); }
};

/// What a password is stretched with.
struct Stretching {
    std::string salt;
    int64_t rounds = 0;
};

/// The slow part of proving a password. It needs no database, and so runs beside other requests.
std::string Stretch(std::string_view password, const Stretching& stretching);

struct AccountSession {
    std::string accountId;
    std::string token;
};

/// Devices and accounts, and the hashes by which they prove themselves.
class Identities {
public:
    explicit Identities(Sql& sql);

    bool KnowsDevice(std::string_view deviceId);
    bool Knows(std::string_view deviceOrAccountId);

    /// A device id belongs to whoever uses it first; from then on it takes the same secret. An account token that is no
    /// longer good leaves the caller signed out.
    Caller Authenticate(const protocol::Credential& credential);
    std::optional<Caller> CheckRoomProof(std::string_view proof, std::string_view userId);

    /// Makes an account and signs the device in to it.
    AccountSession Register(const Caller& caller, std::string_view name, std::string_view password);
    AccountSession SignIn(const Caller& caller, std::string_view name, std::string_view password);

    /// The same in three steps, of which only the first and the last need the database. A new account's name and
    /// password are checked first, and it is given a new salt.
    Stretching StretchingForNew(std::string_view name, std::string_view password);
    /// The account's own; for a name without an account, a made-up one that costs as much.
    Stretching StretchingOf(std::string_view name);
    AccountSession Register(const Caller& caller, std::string_view name, const Stretching& stretching,
                            std::string_view stretched);
    AccountSession SignInStretched(const Caller& caller, std::string_view name, std::string_view stretched);
    void SignOut(const Caller& caller);

private:
    void RequireFreeName(std::string_view name);
    std::optional<std::string> SecretHashOf(std::string_view deviceId);
    AccountSession OpenSession(const Caller& caller, std::string accountId);

    Sql& m_sql;
};

} // namespace server
