// How the profile on this device and the one in the database are kept in step.

#include "game/app/api/game.h"
#include "game/core/extensions/extension_string.h"
#include "game/core/names/nickname_generator.h"
#include "game/core/time/time_provider.h"
#include "game/profile/default_grants.h"
#include "platform/cloud/cloud_connection.h"

namespace game {
namespace {

Ticks StampOf(const Node& stored) {
    const Node& stamp = stored["LastUpdatedTime"];
    return stamp.IsInteger() ? stamp.AsInteger() : 0;
}

} // namespace

Task<bool> UserProfile::FetchUserProfileData(bool isInit) {
    m_node.Close();
    // One read gives the whole node, so a failure cannot leave this device with a part of it.
    std::optional<Node> stored;
    if (HasProfileId() && Service<CloudConnection>().IsConnected()) {
        m_mayBeBehind = true;
        stored = co_await ProfileNode::Read(UserProfileId.Value());
    }
    if (!stored) {
        LogInfo("UserProfile:: database is not available, only local data and synchronization will be used");
        CompleteLocally();
        MarkAhead();
        co_return false;
    }
    m_mayBeBehind = false;

    const Ticks local = m_notCompletedSyncProfileDataAfterSwitchLogin ? 0 : LastUpdatedTime.Value();
    const Ticks remote = StampOf(*stored);
    LogInfo("UserProfile:: localySavedLastUpdatedTime#[{}]", local);
    LogInfo("UserProfile:: remoteSavedLastUpdatedTime#[{}]", remote);
    if (stored->IsNull() || remote < local || (isInit && local != 0))
        co_return co_await Push(*stored);
    if (local == 0 || local < remote)
        co_return co_await Fetch(*stored);
    co_return co_await Check();
}

Task<bool> UserProfile::Push(const Node& stored) {
    if (IsBlank(Nickname.Value()))
        Nickname.Adopt(stored[Nickname.VariableName()]);
    CompleteLocally();
    LastUpdatedTime.Edit() = std::max(LastUpdatedTime.Value(), StampOf(stored));
    std::vector<BackendValue*> values = m_node.values;
    std::erase(values, &LastUpdatedTime);
    return Publish(std::move(values));
}

Task<bool> UserProfile::Fetch(const Node& stored) {
    // What a switch finds on this device belongs to another account, and must not fill the gaps of this one.
    const bool isSwitch = std::exchange(m_notCompletedSyncProfileDataAfterSwitchLogin, false);
    std::vector<BackendValue*> toSend;
    for (BackendValue* value : m_node.values) {
        const Node& storedValue = stored[value->VariableName()];
        if (!storedValue.IsNull() || isSwitch)
            value->Adopt(storedValue);
        if (storedValue.IsNull() && value != &LastUpdatedTime)
            toSend.push_back(value);
    }
    std::ranges::copy(CompleteLocally(), std::back_inserter(toSend));
    const Task<bool> published = Publish(std::move(toSend));
    // Listeners hear of the new profile only once it is whole, and what they write in turn is stored.
    for (BackendValue* value : m_node.values)
        value->Announce();
    return published;
}

Task<bool> UserProfile::Check() {
    if (std::vector<BackendValue*> changed = CompleteLocally(); !changed.empty())
        co_return co_await Publish(std::move(changed));
    m_node.Open(UserProfileId.Value());
    co_return true;
}

Task<bool> UserProfile::Publish(std::vector<BackendValue*> values) {
    const std::string profileId = UserProfileId.Value();
    m_node.Open(profileId);
    MoveStampToNow();
    std::vector<Task<bool>> writes;
    for (BackendValue* value : values)
        writes.push_back(value->TaskSendToDatabase(false));
    co_await WhenAll(std::move(writes));
    // A failed write has closed the node, so the stored stamp stays behind this device's.
    co_return profileId == UserProfileId.Value() && co_await LastUpdatedTime.TaskSendToDatabase(false);
}

std::vector<BackendValue*> UserProfile::CompleteLocally() {
    std::vector<BackendValue*> changed = GrantDefaults(*this);
    std::string nickname = ExtensionString::CheckAndFixNotValidNicknameString(Nickname.Value());
    if (nickname.empty())
        nickname = NicknameGenerator::GetRandomNickname();
    if (nickname != Nickname.Value()) {
        Nickname.Edit() = std::move(nickname);
        changed.push_back(&Nickname);
    }
    for (BackendValue* value : changed)
        value->Announce();
    return changed;
}

/// Notes that this device holds a change that the database does not, so that the next start sends it.
void UserProfile::MarkAhead() {
    // A profile that was never fetched must not pass for newer than the account's real one.
    if (LastUpdatedTime.Value() == 0 || m_notCompletedSyncProfileDataAfterSwitchLogin)
        return;
    // The least step wins over the state that this device knows, and loses to whatever another has stored since.
    if (m_mayBeBehind || Service<CloudConnection>().IsConnected())
        ++LastUpdatedTime.Edit();
    else
        MoveStampToNow();
}

void UserProfile::Stamp() {
    if (!m_node.IsOpen())
        return;
    MoveStampToNow();
    LastUpdatedTime.SendToDatabase(false);
}

void UserProfile::MoveStampToNow() {
    // Never back, whatever the clocks of two devices say.
    const Ticks now = Game::CoreHandle().NtpTimeProvider().Now();
    LastUpdatedTime.SetValue(std::max(now, LastUpdatedTime.Value() + 1), true, false);
}

} // namespace game
