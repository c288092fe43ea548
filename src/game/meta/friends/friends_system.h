/*
 * Declares the one object that holds the player's friends, invitations, presence and party.
 * Requests are tasks that update this state, while push messages and network answers arrive
 * through handlers and change the same fields. The party, its poll and a waiting room invitation
 * belong together: ClearParty empties the party and the invitation, and the poll ends once it
 * finds no ready party.
 */
#pragma once

#include "game/meta/api/friends_system.h"
#include "platform/base/ticks.h"
#include "platform/cloud/push_service.h"

namespace game {

/// Its lists and presence are in friends_system.cpp, the party in party.cpp and what others did in push_messages.cpp.
class FriendsSystem final : public IFriendsSystem {
public:
    FriendsSystem();

    Task<bool> SendInvitation(std::string userId) override;
    Task<bool> AcceptInvitation(Invitation invitation) override;
    Task<bool> DeclineInvitation(std::string invitationId) override;
    Task<bool> RemoveFriend(std::string friendId) override;
    void AddFriendFromInvite(Friend added) override;
    Task<std::vector<Friend>> GetFriendsList() override;
    Task<std::vector<Invitation>> GetPendingInvitations() override;
    // Refers to the live list, which later requests and removals change, so copy it before waiting
    // on a task.
    const std::vector<Friend>& GetFriendsListCache() const override { return m_friends; }
    const std::vector<Invitation>& GetInvitationsListCache() const override { return m_invitations; }
    // Turns true after the first friends request that succeeds; a failed one leaves it false.
    bool IsInitialFriendsRequestDone() const override { return m_isInitialFriendsRequestDone; }

    void RequestFriendsStatusUpdate() override;
    void OnFriendListUpdate(const std::vector<FriendPresence>& presence) override;
    void ForgetLookups() override;
    int GetNumberOfFriendsOnline() const override;
    bool GetStatusFriendsOnline(std::string_view friendId) const override;
    bool GetStatusFriendsInMatch(std::string_view friendId) const override;
    void UpdateFCMToken() override;

    Task<std::optional<Party>> CreateParty() override;
    Task<bool> JoinParty(std::string partyId) override;
    Task<bool> InviteToParty(std::string friendId) override;
    Task<bool> LeaveParty() override;
    void ClearParty() override;
    Task<bool> UpdatePartyCharacter(std::string characterId) override;
    Task<bool> CancelGameSearch() override;
    void InviteFriendsRoom(std::string gameMode, std::string roomName) override;
    void ChangeInGameState(bool state) override;
    // Null without a party. The pointer leads into m_party, so ClearParty leaves it dangling.
    const Party* CurrentParty() const override { return m_party ? &*m_party : nullptr; }

private:
    struct RoomInvitation {
        std::string gameMode;
        std::string roomName;
    };

    void ForgetAccount();

    std::optional<Friend> OtherMember() const;
    /// Takes it by value, since it is removed.
    void DropMember(Friend member);
    void WatchOtherMember();
    Sequence PollOtherMember();
    // Takes answers to friends and party lookups alike, and ignores those without a record of the
    // other member.
    void CheckOtherMemberIsThere(const std::vector<FriendPresence>& presence);
    // Takes the invitation by value because it has to outlive the wait inside.
    Task<> EnterFriendRoomSoon(RoomInvitation invitation);
    static void EnterFriendRoom(const RoomInvitation& invitation);

    void OnMessageReceived(const PushMessage& message);
    void OnNewInvitation(const PushMessage& message);
    void OnAcceptedInvitation(const PushMessage& message);
    void OnPartyInvite(const PushMessage& message);
    void OnNewPartyMember(const PushMessage& message);
    void OnPartyMemberLeft(const PushMessage& message);
    void OnPartyCharacterUpdated(const PushMessage& message);
    void OnSearchCanceled(const PushMessage& message);
    void OnRoomInvite(const PushMessage& message);
    bool IsForMyParty(const PushMessage& message) const;
    bool IsFromMyHost(const PushMessage& message) const;

    std::vector<Friend> m_friends;
    std::vector<Invitation> m_invitations;
    bool m_isInitialFriendsRequestDone = false;
    std::string m_previousMessageId;

    // The last answer to a friends lookup; answers to party lookups are not stored here.
    std::vector<FriendPresence> m_presence;
    bool m_isFriendsLookupOutstanding = false;
    bool m_isPartyLookupOutstanding = false;

    std::optional<Party> m_party;
    // Replaced by WatchOtherMember, which stops the old poll first so that two do not run
    // together.
    SequenceHandle m_poll;
    /// By the device's clock.
    Ticks m_otherMemberLastOnline = 0;
    // Set by ChangeInGameState, and lowered as well when the party is cleared or is no longer
    // ready after a member is dropped.
    bool m_isInGame = false;
    // Entered when ChangeInGameState reports the end of a match, and dropped by ClearParty.
    std::optional<RoomInvitation> m_waitingRoom;
};

} // namespace game
