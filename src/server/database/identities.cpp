/*
 * Proves who a caller is by hashes kept in three tables. Authenticate records a new device or
 * checks the secret of a known one, then sees whether the account token fits that device's
 * session. Register and SignIn choose a stretching, stretch the password, and store or compare the
 * result before they open a session. Whoever runs these steps separately must give Register the
 * same Stretching that Stretch was given, or the password will not match later. Sessions are keyed
 * by device, so a device has at most one.
 */
#include "server/database/identities.h"

#include <fmt/format.h>

#include "platform/base/crypto.h"
#include "protocol/cloud/names.h"
#include "server/database/refusal.h"

namespace server {
namespace {

using platform::ConstantTimeEquals;
using protocol::HashSecret;

/// Devices and accounts share the table of links, so no device may take an id that an account could have.
constexpr std::string_view k_accountPrefix = "account-";
constexpr size_t k_minDeviceSecretLength = 32;
constexpr size_t k_minNameLength = 3;
constexpr size_t k_maxNameLength = 32;
constexpr size_t k_minPasswordLength = 8;
constexpr size_t k_maxPasswordLength = 128;
// Each account's row keeps its own rounds, so a change here affects new accounts and leaves
// existing passwords working.
constexpr int64_t k_stretchRounds = 200'000;
constexpr size_t k_hashBytes = 32;
constexpr size_t k_randomBytes = 16;

// Sixteen bytes become 32 hex digits. Salts, account ids and session tokens all come from here.
std::string RandomHex() {
    return platform::ToHex(platform::SecureRandomBytes(k_randomBytes));
}

} // namespace

// The stored password hashes depend on the digest and the output length; changing either would
// lock out every existing account.
std::string Stretch(std::string_view password, const Stretching& stretching) {
    return platform::ToHex(platform::Pbkdf2(platform::Digest::Sha256, password, stretching.salt,
                                            static_cast<int>(stretching.rounds), k_hashBytes));
}

Identities::Identities(Sql& sql) : m_sql(sql) {
    // NOCASE applies to the uniqueness and to every lookup by name, so "Ann" and "ann" are the
    // same account. SQLite folds only ASCII letters this way.
    m_sql.RunScript(R"(
        CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, secret_hash TEXT);
        CREATE TABLE IF NOT EXISTS accounts (
            id TEXT PRIMARY KEY, name TEXT UNIQUE COLLATE NOCASE, salt TEXT, rounds INTEGER, password_hash TEXT);
        CREATE TABLE IF NOT EXISTS sessions (device TEXT PRIMARY KEY, account TEXT, token_hash TEXT);)");
}

bool Identities::KnowsDevice(std::string_view deviceId) {
    return SecretHashOf(deviceId).has_value();
}

bool Identities::Knows(std::string_view deviceOrAccountId) {
    return KnowsDevice(deviceOrAccountId) || m_sql.FirstRow("SELECT 1 FROM accounts WHERE id = ?", {deviceOrAccountId});
}

Caller Identities::Authenticate(const protocol::Credential& credential) {
    const std::string& deviceId = credential.deviceId;
    Require(protocol::IsValidKey(deviceId) && !deviceId.starts_with(k_accountPrefix) &&
                credential.deviceSecret.size() >= k_minDeviceSecretLength,
            HttpStatus::Unauthorized, "the credential is malformed");

    // Only the hash is stored and compared, and CheckRoomProof later builds its expected proof
    // from that same hash.
    const std::string secretHash = HashSecret(credential.deviceSecret);
    if (const auto known = SecretHashOf(deviceId))
        Require(ConstantTimeEquals(*known, secretHash), HttpStatus::Unauthorized, "the device's secret is wrong");
    else
        m_sql.Run("INSERT INTO devices VALUES (?, ?)", {deviceId, secretHash});

    const auto session = m_sql.FirstRow("SELECT account, token_hash FROM sessions WHERE device = ?", {deviceId});
    // The session is tested first, since a device that never signed in has no row to read. A token
    // that does not fit yields an empty account id, not a refusal.
    const bool signedIn = session && ConstantTimeEquals(session->Text(1), HashSecret(credential.accountToken));
    return {deviceId, signedIn ? session->Text(0) : ""};
}

std::optional<Caller> Identities::CheckRoomProof(std::string_view proof, std::string_view userId) {
    const std::string deviceId(protocol::DeviceOfRoomProof(proof));
    const auto secretHash = SecretHashOf(deviceId);
    // The proof names its device, whose stored hash is used to make the expected proof for this
    // user. A proof made for another user id therefore does not match, and an unknown device stops
    // before its hash is read.
    if (!secretHash || !ConstantTimeEquals(proof, protocol::MakeRoomProof(deviceId, *secretHash, userId)))
        return std::nullopt;
    // The account is whichever one the device's session names, or empty when there is no session.
    return Caller{deviceId, m_sql.Text("SELECT account FROM sessions WHERE device = ?", {deviceId}).value_or("")};
}

AccountSession Identities::Register(const Caller& caller, std::string_view name, std::string_view password) {
    // Name and password are checked here, before any time goes into stretching.
    const Stretching stretching = StretchingForNew(name, password);
    return Register(caller, name, stretching, Stretch(password, stretching));
}

AccountSession Identities::SignIn(const Caller& caller, std::string_view name, std::string_view password) {
    return SignInStretched(caller, name, Stretch(password, StretchingOf(name)));
}

Stretching Identities::StretchingForNew(std::string_view name, std::string_view password) {
    Require(protocol::IsValidKey(name) && name.size() >= k_minNameLength && name.size() <= k_maxNameLength,
            HttpStatus::BadRequest,
            fmt::format("A name has {} to {} characters and no slash.", k_minNameLength, k_maxNameLength));
    Require(password.size() >= k_minPasswordLength && password.size() <= k_maxPasswordLength, HttpStatus::BadRequest,
            fmt::format("A password has {} to {} characters.", k_minPasswordLength, k_maxPasswordLength));
    // A taken name is refused early to spare the slow stretching; the final Register checks again.
    RequireFreeName(name);
    return {RandomHex(), k_stretchRounds};
}

Stretching Identities::StretchingOf(std::string_view name) {
    const auto account = m_sql.FirstRow("SELECT salt, rounds FROM accounts WHERE name = ?", {name});
    return account ? Stretching{account->Text(0), account->Integer(1)} : Stretching{RandomHex(), k_stretchRounds};
}

AccountSession Identities::Register(const Caller& caller, std::string_view name, const Stretching& stretching,
                                    std::string_view stretched) {
    // Another request may have taken the name while the password was stretched.
    RequireFreeName(name);
    const std::string accountId = std::string(k_accountPrefix) + RandomHex();
    // The stretched password is stored as it is, so SignInStretched can compare it directly.
    m_sql.Run("INSERT INTO accounts VALUES (?, ?, ?, ?, ?)",
              {accountId, name, stretching.salt, stretching.rounds, stretched});
    return OpenSession(caller, accountId);
}

AccountSession Identities::SignInStretched(const Caller& caller, std::string_view name, std::string_view stretched) {
    const auto account = m_sql.FirstRow("SELECT id, password_hash FROM accounts WHERE name = ?", {name});
    // An unknown name and a wrong password get the same answer, so the reply does not tell which
    // it was.
    Require(account && ConstantTimeEquals(account->Text(1), stretched), HttpStatus::Unauthorized,
            "The name or the password is wrong.");
    return OpenSession(caller, account->Text(0));
}

void Identities::RequireFreeName(std::string_view name) {
    Require(!m_sql.FirstRow("SELECT 1 FROM accounts WHERE name = ?", {name}), HttpStatus::Conflict,
            "That name is taken.");
}

void Identities::SignOut(const Caller& caller) {
    // The token's hash goes with the row, so the old token no longer signs anyone in.
    m_sql.Run("DELETE FROM sessions WHERE device = ?", {caller.deviceId});
}

std::optional<std::string> Identities::SecretHashOf(std::string_view deviceId) {
    return m_sql.Text("SELECT secret_hash FROM devices WHERE id = ?", {deviceId});
}

AccountSession Identities::OpenSession(const Caller& caller, std::string accountId) {
    std::string token = RandomHex();
    // REPLACE ends the device's earlier session: after signing in to A and then B, the token for A
    // no longer fits. The table gets only the hash, so the returned token cannot be looked up
    // again. The moves below must stay after this use of both strings.
    m_sql.Run("REPLACE INTO sessions VALUES (?, ?, ?)", {caller.deviceId, accountId, HashSecret(token)});
    return {std::move(accountId), std::move(token)};
}

} // namespace server
