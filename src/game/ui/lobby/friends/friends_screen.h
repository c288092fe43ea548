#pragma once

#include "game/meta/api/friend_records.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Image;
class InputField;
class Label;
} // namespace platform

namespace game {

class GameObjectPool;

/// Why an id typed in for a friend request is refused before anything is sent; empty when it may be sent.
std::string_view FriendIdRefusal(std::string_view trimmedId, std::string_view ownId);
/// "Online", with " (in match)" while in one; empty when offline.
std::string FriendStatusText(bool online, bool inMatch);
/// Shows the translation of the key, upper-cased, for a second and a half of real time.
Task<> ShowSocialStatus(Ref<Label> status, std::string key);
/// The character's picture, or nothing for an unknown id.
void SetAvatar(Image& image, std::string_view characterId);

/// One friend: presence, and an invitation into the party while both are free.
class FriendDisplay final : public Component {
public:
    FriendDisplay& Bind(const Friend& record);
    Task<> InviteFriend();
    void RemoveFriend();

    const std::optional<Friend>& Record() const { return m_friend; }
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override { m_friend.reset(); }

    Ref<Label> m_txtNickname;
    Ref<Label> m_txtOnlineStatus;
    Ref<Image> m_imgAvatar;
    Ref<GameObject> m_panelOnline;
    Ref<GameObject> m_panelOffline;
    Ref<Button> m_btnInvite;
    Ref<Button> m_btnRemoveInvite;
    std::optional<Friend> m_friend;
};

/// One request to be friends, to accept or to reject.
class InviteDisplay final : public Component {
public:
    InviteDisplay& Bind(const Invitation& invitation);
    void InviteAccept();
    void InviteReject();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override { m_invitation.reset(); }

    Ref<Label> m_txtNickname;
    Ref<Image> m_imgAvatar;
    Ref<Button> m_btnAccept;
    Ref<Button> m_btnReject;
    std::optional<Invitation> m_invitation;
};

/// The friend list, the requests to the player, and a request by player id.
class FriendsScreen final : public ScreenBase, public IFriendsScreen {
public:
    void SwitchPanel(bool showFriends);
    Task<> LoadInvitations();
    void UpdateAvatar();
    void UpdateInvitations();
    void UpdateFriends();
    void UpdateInvitePanel();
    void NewInvitation(const Invitation& invitation);
    void OnAcceptedInvitation(const Invitation& invitation);
    Task<> CopyID();
    Task<> AddFriendByID();
    void RemoveFriendDisplay(FriendDisplay& row);
    void RemoveInviteDisplay(InviteDisplay& row);

    std::span<FriendDisplay* const> FriendRows() const { return m_friendDisplay; }
    std::span<InviteDisplay* const> InviteRows() const { return m_inviteDisplay; }
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;
    void RebuildInvitations();

    Ref<Button> m_btnBack;
    Ref<Button> m_btnFriendsPanel;
    Ref<Button> m_btnInvitePanel;
    Ref<Button> m_btnCopyID;
    Ref<Button> m_btnAddFriend;
    Ref<Button> m_btnInviteWithLink;
    Ref<Image> m_imgAvatar;
    Ref<GameObject> m_panelFriends;
    Ref<GameObject> m_panelInvites;
    Ref<GameObjectPool> m_poolFriends;
    Ref<GameObjectPool> m_poolInvites;
    Ref<Label> m_txtInvitesCountGreen;
    Ref<Label> m_txtInvitesCountBlue;
    Ref<GameObject> m_txtInfoNoFriends;
    Ref<GameObject> m_txtInfoNoInvites;
    Ref<InputField> m_inputEnterFriendID;
    Ref<Label> m_txtStatus;

    std::vector<FriendDisplay*> m_friendDisplay;
    std::vector<InviteDisplay*> m_inviteDisplay;
};

/// Starts a party, joins one by its id, or goes to the friends to invite them.
class PartyScreen final : public ScreenBase, public IPartyScreen {
public:
    Task<> CreateParty();
    Task<> JoinPartyByID();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnHide() override;

    Ref<Button> m_btnBack;
    Ref<Button> m_btnGoToFriendsScreen;
    Ref<Button> m_btnCreateParty;
    Ref<Button> m_btnJoinParty;
    Ref<InputField> m_inputEnterPartyID;
    Ref<Label> m_txtStatus;
};

} // namespace game
