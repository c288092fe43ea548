#pragma once

#include "game/backend/api/analytics.h"
#include "game/backend/api/remote_config_module.h"
#include "game/core/values/observable_value.h"

namespace game {

namespace BackendDatabaseTables {

constexpr const char* k_AccountsIds = "AccountsIds";
constexpr const char* k_UsersProfiles = "UsersProfiles";
constexpr const char* k_BannedDevicesIds = "BannedDevicesIds";

} // namespace BackendDatabaseTables

/// What the account table says of this player. A failed read is never taken for a new account.
enum class AccountStatus { Registered, New, Unknown };

/// Ties the player's account to a profile, and knows of bans. An operation that the database fails throws `CloudError`,
/// unless it says otherwise.
class BackendProvider : public Tracked {
public:
    BackendProvider();

    game::Analytics& Analytics() { return m_analytics; }
    RemoteConfigModule& RemoteConfig() { return m_remoteConfig; }

    ObservableValue<bool> IsInitialized;
    ObservableValue<bool> IsConnected;
    /// The signed-in user's id, or else the device's.
    ObservableValue<std::string> AccountId;

    Task<bool> AsyncInitialize();

    /// Looks up the current account, or another; one without an entry is not banned.
    Task<bool> AsyncCheckMyDeviceIdIsBanned(std::optional<std::string> overridAccountId = {});
    /// False for a blank id. The server lets a client ban only its own device, and lift no ban.
    Task<bool> AsyncEnableBannedDeviceId(std::string deviceId, bool enable);
    void PushCurrentDeviceToBan();

    /// Takes over a registered account's profile id. It does not throw.
    Task<AccountStatus> AsyncInitializeAccountId();
    /// Registers a new account, and then brings the profile and the stored one to one state.
    Task<bool> InitializeUserProfile(AccountStatus status);
    /// Nothing for an account that is not registered.
    Task<std::optional<std::string>> AsyncCheckExistsAccountIdAndTryGetProfileId(std::string accountId);
    Task<> AsynSetAccountIdAndProfileId(std::string accountId, std::string profileId);
    /// Unlinks the signed-in account and leaves its profile alone. False when signed out.
    Task<bool> AsyncRemoveCurrentLoginedAccountId();

private:
    void HandleConnectedChanged(bool isConnected);

    game::Analytics m_analytics;
    RemoteConfigModule m_remoteConfig;
};

} // namespace game
