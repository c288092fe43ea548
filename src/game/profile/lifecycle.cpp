// How the profile follows the session: its start, a change of account, and a match result that is still to be sent.

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/backend/api/backend_provider.h"
#include "game/backend/api/remote_profile_manager.h"
#include "game/match/api/game_mode.h"
#include "game/meta/api/friends_system.h"
#include "platform/cloud/cloud_connection.h"
#include "platform/device/system_info.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

/// The server knows the player by the profile's id in rooms, and for push messages.
void IntroduceAs(const std::string& profileId) {
    Service<Network>().SetUserId(profileId);
    if (const GameCoreHandle& hub = Game::CoreHandle(); hub.Has<IFriendsSystem>())
        hub.FriendsSystem().UpdateFCMToken();
}

} // namespace

UserProfile& Profile() {
    return Game::CoreHandle().Session().UserProfile;
}

void UserProfile::Init() {
    // The flag is still set when a switch did not finish. With a stamp of 0 the next
    // reconciliation takes a stored profile instead of overwriting it with this device's values.
    if (m_notCompletedSyncProfileDataAfterSwitchLogin)
        LastUpdatedTime.SetValue(0, true, false);
    Game::CoreHandle().Session().LoginData.OnChangedLoginDataEvent.Add(
        this, [this](const LoginData& login) { SwitchToAccount(login.IsSignedIn() ? login.UserId() : ""); });
}

std::string UserProfile::GetDefaultGameModeId() {
    return Game::Config().GetGameModeByIdOrFirst(Game::CoreHandle().Session().RemoteConfig().defaultGameModeId).id;
}

void UserProfile::SwitchToAccount(std::string userId) {
    // Only the latest request is kept: if B and then C are asked for while A is running, B is
    // dropped and C follows A.
    m_nextUserId = std::move(userId);
    if (!m_isSwitching)
        RunSwitches();
}

Task<> UserProfile::RunSwitches() {
    m_isSwitching = true;
    while (const std::optional<std::string> userId = std::exchange(m_nextUserId, std::nullopt)) {
        // Caught inside the loop, so that a failed switch neither drops a waiting request nor
        // leaves m_isSwitching set, which would block later ones.
        try {
            co_await Switch(*userId);
        } catch (const std::exception& error) {
            FailSwitch(error.what(), userId->empty());
        }
    }
    m_isSwitching = false;
}

Task<> UserProfile::Switch(std::string userId) {
    OnProfileChangeStartedEvent();
    // Both are remembered before they are cleared, to be put back if the profile turns out to be
    // the same.
    const bool wasInStep = m_node.IsOpen();
    const Ticks stamp = LastUpdatedTime.Value();
    // While the node is closed, no change made during the switch can be written to the former
    // profile.
    m_node.Close();
    m_notCompletedSyncProfileDataAfterSwitchLogin = true;
    LastUpdatedTime.SetValue(0, true, false);

    // The database refuses an id that is blank or holds path characters.
    BackendProvider& backend = Game::CoreHandle().BackendProvider();
    const std::string accountId = userId.empty() ? DeviceId() : userId;
    const std::string formerId = UserProfileId.Value();
    const std::optional<std::string> storedId = co_await backend.AsyncCheckExistsAccountIdAndTryGetProfileId(accountId);
    if (storedId) {
        UserProfileId.Set(*storedId);
    } else {
        CreateProfileIdIfNeed();
        co_await backend.AsynSetAccountIdAndProfileId(accountId, UserProfileId.Value());
    }

    if (UserProfileId.Value() != formerId) {
        // The result is not used, because false also covers a failed write, after which the
        // profile is playable. What ends the switch is m_mayBeBehind, which stays set when the
        // stored profile was asked for and did not arrive.
        co_await FetchUserProfileData(true);
        if (m_mayBeBehind)
            throw CloudError("the account's profile could not be read");
        IntroduceAs(UserProfileId.Value());
    } else {
        // The profile stays, with whatever it has not sent yet.
        LastUpdatedTime.SetValue(stamp, true, false);
        if (wasInStep)
            m_node.Open(formerId);
    }
    m_notCompletedSyncProfileDataAfterSwitchLogin = false;
    if (storedId)
        co_await CheckBan(accountId);
    // A throw skips this event, so listeners may hear two starts before one completion.
    OnProfileChangeCompletedEvent();
}

Task<> UserProfile::CheckBan(std::string accountId) {
    BackendProvider& backend = Game::CoreHandle().BackendProvider();
    try {
        LastStateBanned.Set(co_await backend.AsyncCheckMyDeviceIdIsBanned(accountId));
        // The ban of an account is carried over to this device; the device's own account has
        // nothing to pass on.
        if (LastStateBanned.Value() && accountId != DeviceId())
            co_await backend.AsyncEnableBannedDeviceId(DeviceId(), true);
    } catch (const CloudError& error) {
        LogWarning("UserProfile:OnChangedLoginData:: the ban check failed: {}", error.what());
    }
}

void UserProfile::FailSwitch(std::string_view reason, bool wasToDevice) {
    m_node.Close();
    // With no id and no stamp, the next switch cannot mistake this profile for the account's own,
    // and so fetches.
    UserProfileId.Set(std::string(k_undefinedId));
    LastUpdatedTime.SetValue(0, true, false);
    // This asks for a switch to the device's account, which runs next.
    if (!wasToDevice)
        Game::CoreHandle().Session().LoginData.ResetLoginData();
    Service<Telemetry>().ReportError(fmt::format("Launcher:Start: backend operations: {}", reason));
    LogError("UserProfile:OnChangedLoginData:: UserProfileData loading failed: errorMessage[{}]", reason);
}

bool UserProfile::TrySendLatestMatchDefeatResultData() {
    const bool isWaiting = needToSendLatestMatchDefeatResultData;
    if (isWaiting && !m_isSendingMatchResult)
        SendLatestMatchResult();
    return isWaiting;
}

Task<> UserProfile::SendLatestMatchResult() {
    m_isSendingMatchResult = true;
    // Copied before the wait, so that the score sent and the counting below rest on the same
    // outcome.
    const std::optional<bool> counted = latestMatchCountedAsVictory;
    const bool wasTaken =
        co_await RemoteProfileManager::UpdateLeaderboard(latestMatchGameScore, counted.value_or(false));
    m_isSendingMatchResult = false;
    // The waiting flag and the score stay, so a later call can try again.
    if (!wasTaken)
        co_return;
    needToSendLatestMatchDefeatResultData = false;
    latestMatchCountedAsVictory.reset();
    // Counted only once the score was taken, so retries do not add further losses: 7 losses become
    // 8 however many attempts it took.
    if (!counted) {
        WinsQueueCounter.Set(0);
        CountLoses.Set(CountLoses.Value() + 1);
    }
}

} // namespace game
