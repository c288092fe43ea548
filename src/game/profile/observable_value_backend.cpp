/*
 * Moves profile values between this device and the player's record in the cloud database. Each
 * BackendValue enters itself in its ProfileNode's list, and the node sends only between Open and
 * Close. A CloudError while sending closes the node, so later writes answer false until it is
 * opened again.
 */
#include "game/profile/api/observable_value_backend.h"

#include "platform/cloud/cloud_database.h"

namespace game {
namespace {

constexpr const char* k_profilesTable = "UsersProfiles";

} // namespace

Task<std::optional<Node>> ProfileNode::Read(std::string profileId) {
    try {
        const DatabaseSnapshot snapshot = co_await Service<CloudDatabase>().Read({k_profilesTable, profileId});
        co_return snapshot.Value();
    } catch (const CloudError& error) {
        LogWarning("UserProfile:: the stored profile could not be read: {}", error.what());
        co_return std::nullopt;
    }
}

void ProfileNode::Open(std::string profileId) {
    m_profileId = std::move(profileId);
    // Forgetting what was sent makes the next write of each record go out, whatever the former
    // profile held.
    m_sentRecords.clear();
}

void ProfileNode::Close() {
    m_profileId.clear();
}

Task<bool> ProfileNode::Write(std::string variableName, Node value, bool callSetEvent) {
    // The exchange remembers the new record and yields the last one; if they are equal, nothing is
    // sent. Plain numbers and strings skip this test.
    if (IsOpen() && value.IsMap() && std::exchange(m_sentRecords[variableName], value) == value)
        co_return true;
    if (callSetEvent)
        OnChangeStartedEvent();
    if (!IsOpen() || !co_await Send(std::move(variableName), std::move(value)))
        co_return false;
    if (callSetEvent)
        OnSetValueEvent();
    co_return true;
}

Task<bool> ProfileNode::Send(std::string variableName, Node value) {
    const std::string profileId = m_profileId;
    try {
        co_await Service<CloudDatabase>().Write({k_profilesTable, profileId, variableName}, std::move(value));
        co_return true;
    } catch (const CloudError& error) {
        // A late failure for a former profile must not close the node that has since been opened
        // for another.
        if (profileId == m_profileId) {
            LogWarning("UserProfile:: variable[{}] could not be written: {}", variableName, error.what());
            Close();
        }
        co_return false;
    }
}

BackendValue::BackendValue(ProfileNode& node, std::string_view variableName)
    : m_node(node), m_variableName(variableName) {
    node.values.push_back(this);
}

Task<bool> BackendValue::TaskSendToDatabase(bool callSetEvent) {
    Announce();
    return Write(callSetEvent);
}

bool BackendValue::Adopt(const Node& stored) {
    try {
        FromNode(stored);
    } catch (const DataError&) {
        LogError("ObservableValueBackend:: fail to deserialize variable[{}]", m_variableName);
        return false;
    }
    return true;
}

} // namespace game
