/*
 * Turns push messages about friends and parties into changes of the player's social state and into
 * events. OnMessageReceived picks a handler by the message's "action" text, and the handler reads
 * the other fields as strings. The handlers share m_party, which may be empty, and m_invitations,
 * the list of invitations received. Handlers that act on the current party first match the message
 * against it and otherwise do nothing. New invitations and new members are stored before their
 * events are raised, so a listener already finds them in the lists.
 */
#include "game/meta/friends/friends_system.h"
#include "game/meta/friends/requests.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

/// Empty when the message lacks it.
std::string Read(const PushMessage& message, std::string_view key) {
    const auto found = message.data.find(key);
    return found == message.data.end() ? "" : found->second;
}

/// A message that does not name the key passes.
bool Agrees(const PushMessage& message, std::string_view key, std::string_view expected) {
    return !message.data.contains(key) || Read(message, key) == expected;
}

Friend SenderOf(const PushMessage& message) {
    return {Read(message, "senderId"), Read(message, "senderAvatar"), Read(message, "senderNickname")};
}

Invitation InvitationOf(const PushMessage& message) {
    return {Read(message, "invitationId"), SenderOf(message)};
}

} // namespace

void FriendsSystem::OnMessageReceived(const PushMessage& message) {
    using Action = std::pair<std::string_view, void (FriendsSystem::*)(const PushMessage&)>;
    // A new kind of message needs a row here as well as a handler, because an action missing from
    // the table is ignored.
    static constexpr std::array k_actions{
        Action{"NEW_INVITATION", &FriendsSystem::OnNewInvitation},
        Action{"ACCEPTED_INVITATION", &FriendsSystem::OnAcceptedInvitation},
        Action{"NEW_PARTY_MEMBER", &FriendsSystem::OnNewPartyMember},
        Action{"PARTY_MEMBER_LEFT", &FriendsSystem::OnPartyMemberLeft},
        Action{"PARTY_CHARACTER_UPDATED", &FriendsSystem::OnPartyCharacterUpdated},
        Action{"PARTY_SEARCH_CANCELED", &FriendsSystem::OnSearchCanceled},
        Action{"ROOM_INVITE", &FriendsSystem::OnRoomInvite},
        Action{"PARTY_INVITE", &FriendsSystem::OnPartyInvite},
    };
    const Action* action = FindRecord(k_actions, &Action::first, Read(message, "action"));
    // The id is remembered only for a known action, since the left side is tested first. Just the
    // last id is kept: of the ids 5, 5, 6 the second 5 is dropped, while in 5, 6, 5 all three are
    // handled.
    if (action && std::exchange(m_previousMessageId, message.id) != message.id)
        (this->*action->second)(message);
}

// Strict about the party: with no current party the answer is false, and a missing "partyId" reads
// as empty text, which does not match a party that has an id.
bool FriendsSystem::IsForMyParty(const PushMessage& message) const {
    return m_party && Read(message, "partyId") == m_party->partyId;
}

bool FriendsSystem::IsFromMyHost(const PushMessage& message) const {
    // The party must match, but a message without "senderId" still counts as the host's. The order
    // matters, since m_party is dereferenced only after IsForMyParty has found it set.
    return IsForMyParty(message) && Agrees(message, "senderId", m_party->ownerId);
}

void FriendsSystem::OnNewInvitation(const PushMessage& message) {
    const Invitation invitation = InvitationOf(message);
    // An invitation delivered again under another message id gets past the check in
    // OnMessageReceived, so it is caught here by its own id.
    if (FindRecord(m_invitations, &Invitation::id, invitation.id))
        return;
    m_invitations.push_back(invitation);
    OnNewInvitationEvent(invitation);
}

void FriendsSystem::OnAcceptedInvitation(const PushMessage& message) {
    OnAcceptedInvitationEvent(InvitationOf(message));
}

void FriendsSystem::OnPartyInvite(const PushMessage& message) {
    const std::string partyId = Read(message, "partyId");
    if (m_party || partyId.empty())
        return;
    const Friend inviter = SenderOf(message);
    // The event is raised wherever the player is; the window below opens only in the lobby.
    OnNewPartyInviteEvent(inviter, partyId);
    if (Service<Network>().InLobby() && UI().Get<IIncomingPartyInviteWindow>())
        UI().Show<IIncomingPartyInviteWindow>().Bind(inviter, partyId);
}

void FriendsSystem::OnNewPartyMember(const PushMessage& message) {
    const Friend member = SenderOf(message);
    // IsForMyParty comes first because it guards the access to m_party->members. A member already
    // listed is not added twice.
    if (!IsForMyParty(message) || FindRecord(m_party->members, &Friend::friendId, member.friendId))
        return;
    m_party->members.push_back(member);
    WatchOtherMember();
    OnNewPartyMemberEvent(member);
}

void FriendsSystem::OnPartyMemberLeft(const PushMessage& message) {
    // Looser than IsForMyParty: a message that names no party is taken to be about the current
    // one.
    if (!m_party || !Agrees(message, "partyId", m_party->partyId))
        return;
    // For a player whom the host has removed, it is the host who is gone.
    const std::string leaverId = Read(message, "senderId");
    // In a party owned by "A", a message from "A" drops "A". If the player is "B" and the message
    // names "B", "A" is dropped too. An id that is not among the members changes nothing.
    const std::string goneId = leaverId == requests::MyId() ? m_party->ownerId : leaverId;
    if (const Friend* member = FindRecord(m_party->members, &Friend::friendId, goneId))
        DropMember(*member);
}

void FriendsSystem::OnPartyCharacterUpdated(const PushMessage& message) {
    const Friend sender = SenderOf(message);
    Friend* member = IsForMyParty(message) ? FindRecord(m_party->members, &Friend::friendId, sender.friendId) : nullptr;
    // An empty avatar is ignored, so the member keeps the last one known.
    if (!member || sender.friendAvatar.empty())
        return;
    member->friendAvatar = sender.friendAvatar;
    OnFriendCharacterUpdatedEvent(sender.friendAvatar);
}

void FriendsSystem::OnSearchCanceled(const PushMessage& message) {
    if (IsFromMyHost(message))
        OnPartySearchCanceled();
}

void FriendsSystem::OnRoomInvite(const PushMessage& message) {
    const RoomInvitation invitation{Read(message, "gameMode"), Read(message, "roomName")};
    if (!IsFromMyHost(message) || invitation.gameMode.empty() || invitation.roomName.empty())
        return;
    // During a game the invitation is kept for later, and a newer one replaces it. Outside both a
    // game and the lobby it is dropped.
    if (m_isInGame)
        m_waitingRoom = invitation;
    else if (Service<Network>().InLobby())
        EnterFriendRoom(invitation);
}

} // namespace game
