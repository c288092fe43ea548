/*
 * Links the current account to a profile id in the cloud database, and reads and writes bans.
 * AsyncInitializeAccountId sets AccountId and looks up its entry; the status it returns is what
 * InitializeUserProfile takes to register a new account and then fetch the profile. That order
 * matters, because registration uses the AccountId set by the first step. Connection changes reach
 * IsConnected through a subscription made in the constructor.
 */
#include "game/backend/api/backend_provider.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/app/api/session.h"
#include "platform/cloud/cloud_database.h"
#include "platform/device/system_info.h"

namespace game {

using namespace BackendDatabaseTables;

namespace {

std::string CurrentAccountId() {
    const LoginData& login = Game::CoreHandle().Session().LoginData;
    // Without a sign-in the device's id stands for the account, so a guest can have a profile too.
    return login.IsSignedIn() ? login.UserId() : DeviceId();
}

} // namespace

BackendProvider::BackendProvider() {
    Service<CloudConnection>().OnConnectedChangedEvent.Add(this, &BackendProvider::HandleConnectedChanged);
    Game::CoreHandle().Loop().QuitEvent.Add(this, [] { Service<CloudConnection>().GoOffline(); });
}

void BackendProvider::HandleConnectedChanged(bool isConnected) {
    LogInfo("BackendProvider::IsConnected: {}", isConnected);
    IsConnected.Set(isConnected);
}

Task<bool> BackendProvider::AsyncInitialize() {
    const std::int64_t offset = co_await Service<CloudDatabase>().MeasureServerTimeOffset();
    LogInfo("BackendProvider::Server time offset: {}", offset);
    // Set by hand, since a change from before the subscription raised no event here. It precedes
    // IsInitialized, so observers of that see the current connection state.
    IsConnected.Set(Service<CloudConnection>().IsConnected());
    IsInitialized.Set(true);
    co_return true;
}

Task<bool> BackendProvider::AsyncCheckMyDeviceIdIsBanned(std::optional<std::string> overridAccountId) {
    const DatabaseSnapshot entry =
        co_await Service<CloudDatabase>().Read({k_BannedDevicesIds, overridAccountId.value_or(CurrentAccountId())});
    // An entry that is present but false is not a ban either.
    co_return entry.Exists() && entry.Value().AsBool();
}

Task<bool> BackendProvider::AsyncEnableBannedDeviceId(std::string deviceId, bool enable) {
    if (IsBlank(deviceId))
        co_return false;
    co_await Service<CloudDatabase>().Write({k_BannedDevicesIds, deviceId}, enable);
    co_return true;
}

void BackendProvider::PushCurrentDeviceToBan() {
    AsyncEnableBannedDeviceId(DeviceId(), true);
}

Task<AccountStatus> BackendProvider::AsyncInitializeAccountId() {
    // Set before the read, so AccountId is filled even when the answer is Unknown.
    AccountId.Set(CurrentAccountId());
    try {
        const std::optional<std::string> profileId =
            co_await AsyncCheckExistsAccountIdAndTryGetProfileId(AccountId.Value());
        if (profileId)
            Game::CoreHandle().Session().UserProfile.UserProfileId.Set(*profileId);
        co_return profileId ? AccountStatus::Registered : AccountStatus::New;
    } catch (const CloudError&) {
        co_return AccountStatus::Unknown;
    }
}

Task<bool> BackendProvider::InitializeUserProfile(AccountStatus status) {
    // After a failed read nothing is written, so a registered account's link is not replaced by a
    // new profile id.
    if (status == AccountStatus::Unknown)
        co_return false;
    UserProfile& profile = Game::CoreHandle().Session().UserProfile;
    if (status == AccountStatus::New) {
        // The id must exist before it is linked.
        profile.CreateProfileIdIfNeed();
        co_await AsynSetAccountIdAndProfileId(AccountId.Value(), profile.UserProfileId.Value());
    }
    co_return co_await profile.FetchUserProfileData(status == AccountStatus::New);
}

Task<std::optional<std::string>> BackendProvider::AsyncCheckExistsAccountIdAndTryGetProfileId(std::string accountId) {
    const DatabaseSnapshot entry = co_await Service<CloudDatabase>().Read({k_AccountsIds, accountId});
    const Node& id = entry.Value();
    // A value that is not text, a blank text and k_undefinedId all count as not registered, which
    // leads AsyncInitializeAccountId to answer New.
    if (!id.IsText() || IsBlank(id.AsText()) || id.AsText() == UserProfile::k_undefinedId)
        co_return std::nullopt;
    co_return id.AsText();
}

Task<> BackendProvider::AsynSetAccountIdAndProfileId(std::string accountId, std::string profileId) {
    // No coroutine of its own: the task returned is that of Write.
    return Service<CloudDatabase>().Write({k_AccountsIds, std::move(accountId)}, std::move(profileId));
}

Task<bool> BackendProvider::AsyncRemoveCurrentLoginedAccountId() {
    if (!Game::CoreHandle().Session().LoginData.IsSignedIn()) {
        LogError("BackendProvider::AsyncRemoveCurrentLoginedAccountId:: there is no authorization at the moment or "
                 "loginData.UserId is empty");
        co_return false;
    }
    co_await Service<CloudDatabase>().Remove({k_AccountsIds, CurrentAccountId()});
    // From here the device's id is the account; LoginData is not changed by this method.
    AccountId.Set(DeviceId());
    co_return true;
}

} // namespace game
