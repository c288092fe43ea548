#pragma once

#include "game/meta/api/friend_records.h"
#include "platform/rooms/player.h"

namespace game {

/// Friends, invitations and the party. A request that fails answers false or nothing, and is not repeated.
class IFriendsSystem : public Tracked {
public:
    Event<const Invitation&> OnNewInvitationEvent;
    /// On both sides; its sender is the new friend.
    Event<const Invitation&> OnAcceptedInvitationEvent;
    Event<const std::vector<FriendPresence>&> OnFriendsStatusUpdateEvent;
    /// The inviter and the party's id.
    Event<const Friend&, const std::string&> OnNewPartyInviteEvent;
    Event<const Friend&> OnNewPartyMemberEvent;
    /// And whether that member was the host.
    Event<const Friend&, bool> OnPartyMemberLeftEvent;
    Event<> OnPartySearchCanceled;
    /// With the id of the member's new character.
    Event<const std::string&> OnFriendCharacterUpdatedEvent;
    /// Whether the main menu is hidden.
    Event<bool> OnLobbyStateChanged;

    virtual Task<bool> SendInvitation(std::string userId) = 0;
    virtual Task<bool> AcceptInvitation(Invitation invitation) = 0;
    virtual Task<bool> DeclineInvitation(std::string invitationId) = 0;
    virtual Task<bool> RemoveFriend(std::string friendId) = 0;
    virtual void AddFriendFromInvite(Friend added) = 0;
    /// These two replace their caches.
    virtual Task<std::vector<Friend>> GetFriendsList() = 0;
    virtual Task<std::vector<Invitation>> GetPendingInvitations() = 0;
    virtual const std::vector<Friend>& GetFriendsListCache() const = 0;
    virtual const std::vector<Invitation>& GetInvitationsListCache() const = 0;
    virtual bool IsInitialFriendsRequestDone() const = 0;

    virtual void RequestFriendsStatusUpdate() = 0;
    /// For the connection, with each answer of the room service.
    virtual void OnFriendListUpdate(const std::vector<FriendPresence>& presence) = 0;
    /// For the connection, when it or the lobby is lost: a lookup asked before then will not be answered.
    virtual void ForgetLookups() {}
    virtual int GetNumberOfFriendsOnline() const = 0;
    virtual bool GetStatusFriendsOnline(std::string_view friendId) const = 0;
    virtual bool GetStatusFriendsInMatch(std::string_view friendId) const = 0;
    /// Registers this device's push token for the current profile.
    virtual void UpdateFCMToken() = 0;

    virtual Task<std::optional<Party>> CreateParty() = 0;
    virtual Task<bool> JoinParty(std::string partyId) = 0;
    /// Makes a party first where there is none.
    virtual Task<bool> InviteToParty(std::string friendId) = 0;
    virtual Task<bool> LeaveParty() = 0;
    /// Forgets the party without telling the server.
    virtual void ClearParty() = 0;
    virtual Task<bool> UpdatePartyCharacter(std::string characterId) = 0;
    virtual Task<bool> CancelGameSearch() = 0;
    virtual void InviteFriendsRoom(std::string gameMode, std::string roomName) = 0;
    /// During a party's match, the host's next invitation waits for its end.
    virtual void ChangeInGameState(bool state) = 0;
    void ChangeLobbyState(bool isHidden) const { OnLobbyStateChanged(isHidden); }

    /// Null without one.
    virtual const Party* CurrentParty() const = 0;
    bool IsPartyActive() const { return CurrentParty() != nullptr; }
    bool IsPartyActiveAndReady() const { return IsPartyActive() && CurrentParty()->members.size() > 1; }
    bool IsHost() const;
    /// Also true without a party.
    bool PartyExpired() const;
    // Empty without a party.
    std::string GetHostId() const { return IsPartyActive() ? CurrentParty()->ownerId : ""; }
    std::string GetPartyId() const { return IsPartyActive() ? CurrentParty()->partyId : ""; }
    std::vector<std::string> GetAllPlayersInParty() const;
    std::vector<std::string> GetOtherPlayersInParty() const;
};

} // namespace game
