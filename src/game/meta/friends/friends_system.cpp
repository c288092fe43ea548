/*
 * Keeps cached lists of friends, invitations and presence, and sends the requests that change
 * them. List requests replace a cache on success, while removals take effect in the cache before
 * the server answers. Presence takes another path: RequestFriendsStatusUpdate asks the network,
 * and the answer comes back through OnFriendListUpdate, which the party poll shares. Two flags
 * record which lookup is outstanding.
 */
#include "game/meta/friends/friends_system.h"

#include "game/meta/friends/requests.h"
#include "platform/cloud/api_client.h"
#include "platform/rooms/network.h"

namespace game {

using namespace APIRequests;
using namespace requests;

namespace {

template <typename Entry>
Task<std::optional<std::vector<Entry>>> GetMyList(std::string_view endpoint) {
    // The id is encoded for the URL, but the signature covers the plain id.
    return Decode<std::vector<Entry>>(APIManager::GetRequest(
        fmt::format("{}?userId={}", endpoint, PercentEncode(MyId())), SecurityHelper::CreateSignature(MyId())));
}

} // namespace

FriendsSystem::FriendsSystem() {
    Profile().UserProfileId.OnChangedEvent.Add(this, &FriendsSystem::ForgetAccount);

    PushService& push = Service<PushService>();
    push.OnTokenReceivedEvent.Add(this, [this](const std::string& token) {
        // Stored first, because UpdateFCMToken reads the token back from the profile.
        Profile().LastPushToken.Set(token);
        UpdateFCMToken();
    });
    push.OnMessageReceivedEvent.Add(this, &FriendsSystem::OnMessageReceived);
    // Started after both handlers are added, so that nothing delivered on start goes unheard.
    push.Start();
}

void FriendsSystem::ForgetAccount() {
    m_friends.clear();
    m_invitations.clear();
    m_presence.clear();
    ClearParty();
}

void FriendsSystem::UpdateFCMToken() {
    if (const std::string& token = Profile().LastPushToken.Value(); !token.empty())
        Post(UPDATE_FCM_TOKEN, Node::MakeMap({{"userId", MyId()}, {"fcmToken", token}}));
}

Task<bool> FriendsSystem::SendInvitation(std::string userId) {
    return Post(SEND_INVITATION, With(IntroducedAs("sender"), "receiverId", std::move(userId)));
}

Task<bool> FriendsSystem::AcceptInvitation(Invitation invitation) {
    // The invitation leaves the cache before the request is sent and is not put back if that
    // fails. The parameter is a copy, so erasing the listed one does not affect it across the
    // wait.
    std::erase_if(m_invitations, [&](const Invitation& listed) { return listed.id == invitation.id; });
    if (!co_await Post(ACCEPT_INVITATION, IntroducedAs("sender", With({}, "invitationId", invitation.id))))
        co_return false;
    OnAcceptedInvitationEvent(invitation);
    co_return true;
}

Task<bool> FriendsSystem::DeclineInvitation(std::string invitationId) {
    std::erase_if(m_invitations, [&](const Invitation& listed) { return listed.id == invitationId; });
    return Post(DECLINE_INVITATION, With({}, "invitationId", invitationId));
}

Task<bool> FriendsSystem::RemoveFriend(std::string friendId) {
    std::erase_if(m_friends, [&](const Friend& listed) { return listed.friendId == friendId; });
    return Post(REMOVE_FRIEND, Node::MakeMap({{"userId", MyId()}, {"friendId", friendId}}));
}

void FriendsSystem::AddFriendFromInvite(Friend added) {
    m_friends.push_back(std::move(added));
    RequestFriendsStatusUpdate();
}

Task<std::vector<Friend>> FriendsSystem::GetFriendsList() {
    const auto friends = co_await GetMyList<Friend>(GET_FRIENDS_LIST);
    // A failed request returns an empty list but keeps the cache, so the result alone does not
    // tell failure from having no friends.
    if (!friends)
        co_return {};
    m_friends = *friends;
    m_isInitialFriendsRequestDone = true;
    RequestFriendsStatusUpdate();
    co_return m_friends;
}

Task<std::vector<Invitation>> FriendsSystem::GetPendingInvitations() {
    const auto invitations = co_await GetMyList<Invitation>(GET_PENDING_INVITATIONS);
    if (!invitations)
        co_return {};
    co_return m_invitations = *invitations;
}

void FriendsSystem::RequestFriendsStatusUpdate() {
    Network& network = Service<Network>();
    if (m_isFriendsLookupOutstanding || m_friends.empty() || !network.InLobby())
        return;
    IdList ids;
    std::ranges::transform(m_friends, std::back_inserter(ids), &Friend::friendId);
    // Holds what FindFriends answered, so a lookup that was not started leaves the flag down and
    // the next call can try again.
    m_isFriendsLookupOutstanding = network.FindFriends(std::move(ids));
}

// For lookups whose answer will not come. A friends flag left up would make
// RequestFriendsStatusUpdate return early from then on.
void FriendsSystem::ForgetLookups() {
    m_isFriendsLookupOutstanding = false;
    m_isPartyLookupOutstanding = false;
}

void FriendsSystem::OnFriendListUpdate(const std::vector<FriendPresence>& presence) {
    m_isFriendsLookupOutstanding = false;
    // A party answer covers just the other member. Storing it in m_presence would make the
    // remaining friends look offline, so it goes only to the check below.
    if (!std::exchange(m_isPartyLookupOutstanding, false)) {
        m_presence = presence;
        OnFriendsStatusUpdateEvent(presence);
    }
    CheckOtherMemberIsThere(presence);
}

int FriendsSystem::GetNumberOfFriendsOnline() const {
    return static_cast<int>(std::ranges::count_if(m_presence, &FriendPresence::isOnline));
}

// A friend without a presence record counts as offline.
bool FriendsSystem::GetStatusFriendsOnline(std::string_view friendId) const {
    const FriendPresence* record = FindRecord(m_presence, &FriendPresence::userId, friendId);
    return record && record->isOnline;
}

bool FriendsSystem::GetStatusFriendsInMatch(std::string_view friendId) const {
    const FriendPresence* record = FindRecord(m_presence, &FriendPresence::userId, friendId);
    return record && record->isInRoom;
}

} // namespace game
