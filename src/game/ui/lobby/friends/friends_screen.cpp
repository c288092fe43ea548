/*
 * Shows the player's friends and friend requests, sends requests by typed id, and starts or joins
 * parties. The service's cached lists are the source: rows come from pools, are bound to a copy of
 * one record, and are tracked in two vectors of raw pointers that are emptied together with the
 * pools. A click on a row calls the service first and then has the screen drop the row, while
 * service events refresh the lists as long as the screen is enabled. Requests run as coroutines,
 * which test for shutdown once the service has answered and before they touch it or the UI again.
 */
#include "game/ui/lobby/friends/friends_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/core/pools/game_object_pool.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/friends_system.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/base/text.h"
#include "platform/input/desktop.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/input_field.h"

namespace game {
namespace {

// Counted in UTF-16 units, not in bytes: 19 two-byte letters take 38 bytes and still have the
// right length.
constexpr std::size_t k_playerIdLength = 19;

IFriendsSystem& Friends() {
    return Game::CoreHandle().FriendsSystem();
}

// The handle is tested first, because Friends() and the audio calls go through it. Coroutines ask
// this after a wait, as the game may have begun to shut down in the meantime.
bool Quitting() {
    return !Game::HasCoreHandle() || World::Get().IsQuitting();
}

/// The busy line while a party request runs; the screens hide it themselves once the request has answered.
void ShowWaiting() {
    UI().Show<ILoadingWindow>(/*instantly=*/false);
}

void HideWaiting() {
    UI().Hide<ILoadingWindow>(/*instantly=*/false);
}

} // namespace

std::string_view FriendIdRefusal(std::string_view trimmedId, std::string_view ownId) {
    // All three refusals give the same text key, so the player is not told which rule failed. An
    // 18-character id and the player's own id are both refused; another id of 19 characters yields
    // the empty view. The view points at a literal, so it outlives both arguments.
    if (trimmedId.empty() || Utf16Length(trimmedId) != k_playerIdLength || trimmedId == ownId)
        return "invitation_failed";
    return {};
}

std::string FriendStatusText(bool online, bool inMatch) {
    if (!online)
        return {};
    std::string text = Translate("online");
    if (inMatch)
        text += " (" + Translate("in_match") + ")";
    return text;
}

// Label and key are taken by value because the coroutine goes on after its caller's arguments may
// be gone. The label is tested twice: once for a missing one, and again after the wait, during
// which it may have been destroyed.
Task<> ShowSocialStatus(Ref<Label> status, std::string key) {
    if (!status)
        co_return;
    status->SetPlainText(ToUpper(Translate(key)));
    status->Object().SetActive(true);
    co_await RealSeconds(1.5);
    // A later status that is still showing is hidden too: the line has no queue.
    if (status)
        status->Object().SetActive(false);
}

// An id the library does not know leaves the sprite that the image already has.
void SetAvatar(Image& image, std::string_view characterId) {
    if (const CharacterConfig* character = Game::Config().entityLibary->TryGetCharacterConfigById(characterId))
        image.SetSprite(character->icon);
}

// ---------------------------------------------------------------------------------------------------------------------

void FriendDisplay::Describe(Fields& fields) {
    fields.Required("txtNickname", m_txtNickname);
    fields.Required("txtOnlineStatus", m_txtOnlineStatus);
    fields.Required("imgAvatar", m_imgAvatar);
    fields.Required("panelOnline", m_panelOnline);
    fields.Required("panelOffline", m_panelOffline);
    fields.Required("btnInvite", m_btnInvite);
    fields.Required("btnRemoveInvite", m_btnRemoveInvite);
}

void FriendDisplay::OnCreate() {
    m_btnInvite->OnClickEvent.Add(this, [this] { InviteFriend(); });
    m_btnRemoveInvite->OnClickEvent.Add(this, &FriendDisplay::RemoveFriend);
}

FriendDisplay& FriendDisplay::Bind(const Friend& record) {
    // A copy, because UpdateFriends binds from a sorted list that is gone when it returns.
    // OnDisable resets it, so a disabled row holds no friend and its buttons do nothing.
    m_friend = record;
    // Nicknames are other players' text: shown as they are, never as markup.
    m_txtNickname->SetPlainText(record.friendNickname);
    SetAvatar(*m_imgAvatar, record.friendAvatar);
    const bool online = Friends().GetStatusFriendsOnline(record.friendId);
    const bool inMatch = Friends().GetStatusFriendsInMatch(record.friendId);
    m_panelOnline->SetActive(online);
    m_panelOffline->SetActive(!online);
    m_txtOnlineStatus->SetPlainText(FriendStatusText(online, inMatch));
    // A friend in a match shows as online but cannot be invited, and nobody can be while the party
    // is active and ready.
    m_btnInvite->Object().SetActive(online && !inMatch && !Friends().IsPartyActiveAndReady());
    return *this;
}

Task<> FriendDisplay::InviteFriend() {
    if (!m_friend)
        co_return;
    // Copied before the wait: the row may be disabled while the request runs, and OnDisable resets
    // m_friend. Nothing after the wait touches the row.
    const std::string friendId = m_friend->friendId;
    ShowWaiting();
    (void)co_await Friends().InviteToParty(friendId);
    if (Quitting())
        co_return;
    HideWaiting();
    UI().Show<IMainMenuScreen>(/*instantly=*/false);
}

void FriendDisplay::RemoveFriend() {
    if (!m_friend)
        return;
    // The service is told first, because taking the row off the screen disables it and so resets
    // the record that holds the id.
    Friends().RemoveFriend(m_friend->friendId);
    if (auto* screen = UI().Get<FriendsScreen>())
        screen->RemoveFriendDisplay(*this);
}

// ---------------------------------------------------------------------------------------------------------------------

void InviteDisplay::Describe(Fields& fields) {
    fields.Required("txtNickname", m_txtNickname);
    fields.Required("imgAvatar", m_imgAvatar);
    fields.Required("btnAccept", m_btnAccept);
    fields.Required("btnReject", m_btnReject);
}

void InviteDisplay::OnCreate() {
    m_btnAccept->OnClickEvent.Add(this, &InviteDisplay::InviteAccept);
    m_btnReject->OnClickEvent.Add(this, &InviteDisplay::InviteReject);
}

InviteDisplay& InviteDisplay::Bind(const Invitation& invitation) {
    m_invitation = invitation;
    m_txtNickname->SetPlainText(invitation.sender.friendNickname);
    SetAvatar(*m_imgAvatar, invitation.sender.friendAvatar);
    return *this;
}

void InviteDisplay::InviteAccept() {
    if (!m_invitation)
        return;
    // As with a friend row, the service needs the record before RemoveInviteDisplay disables the
    // row and OnDisable drops it.
    Friends().AcceptInvitation(*m_invitation);
    if (auto* screen = UI().Get<FriendsScreen>())
        screen->RemoveInviteDisplay(*this);
}

void InviteDisplay::InviteReject() {
    if (!m_invitation)
        return;
    Friends().DeclineInvitation(m_invitation->id);
    if (auto* screen = UI().Get<FriendsScreen>())
        screen->RemoveInviteDisplay(*this);
}

// ---------------------------------------------------------------------------------------------------------------------

void FriendsScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("btnFriendsPanel", m_btnFriendsPanel);
    fields.Required("btnInvitePanel", m_btnInvitePanel);
    fields.Required("btnCopyID", m_btnCopyID);
    fields.Required("btnAddFriend", m_btnAddFriend);
    fields.Optional("btnInviteWithLink", m_btnInviteWithLink);
    fields.Required("imgAvatar", m_imgAvatar);
    fields.Required("panelFriends", m_panelFriends);
    fields.Required("panelInvites", m_panelInvites);
    fields.Required("poolFriends", m_poolFriends);
    fields.Required("poolInvites", m_poolInvites);
    fields.Required("txtInvitesCountGreen", m_txtInvitesCountGreen);
    fields.Required("txtInvitesCountBlue", m_txtInvitesCountBlue);
    fields.Required("txtInfoNoFriends", m_txtInfoNoFriends);
    fields.Required("txtInfoNoInvites", m_txtInfoNoInvites);
    fields.Required("inputEnterFriendID", m_inputEnterFriendID);
    fields.Required("txtStatus", m_txtStatus);
}

void FriendsScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_btnFriendsPanel->OnClickEvent.Add(this, [this] { SwitchPanel(true); });
    m_btnInvitePanel->OnClickEvent.Add(this, [this] { SwitchPanel(false); });
    m_btnCopyID->OnClickEvent.Add(this, [this] { CopyID(); });
    m_btnAddFriend->OnClickEvent.Add(this, [this] {
        // Tests the raw text: an empty field does nothing, while one with blanks goes on to
        // AddFriendByID, is trimmed to nothing there and shows the refusal.
        if (!m_inputEnterFriendID->Text().empty())
            AddFriendByID();
    });
    m_txtStatus->Object().SetActive(false);
    SwitchPanel(true);
}

void FriendsScreen::OnEnable() {
    ScreenBase::OnEnable();
    LoadInvitations();
    UpdateAvatar();
    UpdateInvitations();
    UpdateFriends();
    IFriendsSystem& friends = Friends();
    // Presence changes rebuild the friend rows. This subscription is tied to the enabled state, so
    // OnDisable takes back just the two that are added by hand below.
    WhileEnabled(friends.OnFriendsStatusUpdateEvent, [this](const std::vector<FriendPresence>&) { UpdateFriends(); });
    friends.OnNewInvitationEvent.Add(this, &FriendsScreen::NewInvitation);
    friends.OnAcceptedInvitationEvent.Add(this, &FriendsScreen::OnAcceptedInvitation);
    friends.GetFriendsList();
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

void FriendsScreen::OnDisable() {
    ScreenBase::OnDisable();
    if (Quitting())
        return;
    // Pools and pointer lists are emptied together; a pointer left behind would refer to a row
    // that the pool may hand out again.
    m_poolFriends->ReleaseAll(false);
    m_poolInvites->ReleaseAll(false);
    m_friendDisplay.clear();
    m_inviteDisplay.clear();
    IFriendsSystem& friends = Friends();
    friends.OnNewInvitationEvent.RemoveAll(this);
    friends.OnAcceptedInvitationEvent.RemoveAll(this);
}

void FriendsScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

void FriendsScreen::SwitchPanel(bool showFriends) {
    m_panelFriends->SetActive(showFriends);
    m_panelInvites->SetActive(!showFriends);
    m_txtInfoNoFriends->SetActive(Friends().GetFriendsListCache().empty());
}

Task<> FriendsScreen::LoadInvitations() {
    (void)co_await Friends().GetPendingInvitations();
    if (Quitting())
        co_return;
    // The awaited result is ignored; the rows are rebuilt from the service's cache.
    RebuildInvitations();
}

void FriendsScreen::RebuildInvitations() {
    // UpdateInvitations appends without clearing, so the old rows go first, or invitations already
    // shown would appear twice.
    m_poolInvites->ReleaseAll(false);
    m_inviteDisplay.clear();
    UpdateInvitations();
}

void FriendsScreen::UpdateAvatar() {
    SetAvatar(*m_imgAvatar, Profile().CurrentCharacterId.Value());
}

void FriendsScreen::UpdateInvitations() {
    const std::vector<Invitation>& cache = Friends().GetInvitationsListCache();
    m_txtInfoNoInvites->SetActive(cache.empty());
    for (const Invitation& invitation : cache)
        if (auto* row = m_poolInvites->Get<InviteDisplay>())
            m_inviteDisplay.push_back(&row->Bind(invitation));
    // The counters are taken from the rows, not from the cache, so this has to follow the loop.
    UpdateInvitePanel();
}

void FriendsScreen::UpdateFriends() {
    m_poolFriends->ReleaseAll(false);
    m_friendDisplay.clear();
    IFriendsSystem& friends = Friends();
    std::vector<Friend> sorted = friends.GetFriendsListCache();
    m_txtInfoNoFriends->SetActive(sorted.empty());
    // Online friends come first, as true is greater than false, and the stable sort keeps the
    // cached order within both groups: A offline, B online, C offline, D online becomes B, D, A,
    // C. It works on a copy, so the service's own order is untouched.
    std::ranges::stable_sort(sorted, std::greater{},
                             [&friends](const Friend& each) { return friends.GetStatusFriendsOnline(each.friendId); });
    for (const Friend& each : sorted)
        if (auto* row = m_poolFriends->Get<FriendDisplay>())
            m_friendDisplay.push_back(&row->Bind(each));
}

void FriendsScreen::UpdateInvitePanel() {
    const std::string count = std::to_string(m_inviteDisplay.size());
    m_txtInvitesCountGreen->SetPlainText(count);
    m_txtInvitesCountBlue->SetPlainText(count);
}

void FriendsScreen::NewInvitation(const Invitation& invitation) {
    if (auto* row = m_poolInvites->Get<InviteDisplay>())
        m_inviteDisplay.push_back(&row->Bind(invitation));
    m_txtInfoNoInvites->SetActive(m_inviteDisplay.empty());
    UpdateInvitePanel();
}

void FriendsScreen::OnAcceptedInvitation(const Invitation& invitation) {
    const std::string& senderId = invitation.sender.friendId;
    // Without this test the player would be added as their own friend when the accepted invitation
    // names them as the sender.
    if (senderId.empty() || senderId == Profile().UserProfileId.Value())
        return;
    Friends().AddFriendFromInvite(invitation.sender);
    RebuildInvitations();
    UpdateFriends();
}

Task<> FriendsScreen::CopyID() {
    Service<Desktop>().SetClipboard(Profile().UserProfileId.Value());
    co_await ShowSocialStatus(m_txtStatus, "id_copied");
}

Task<> FriendsScreen::AddFriendByID() {
    // Copied into a string before the field is cleared, and kept for the request. The field is
    // emptied even when the id is then refused.
    const std::string id(Trim(m_inputEnterFriendID->Text()));
    m_inputEnterFriendID->SetText("");
    if (const std::string_view refusal = FriendIdRefusal(id, Profile().UserProfileId.Value()); !refusal.empty()) {
        co_await ShowSocialStatus(m_txtStatus, std::string(refusal));
        co_return;
    }
    const bool sent = co_await Friends().SendInvitation(id);
    if (Quitting())
        co_return;
    co_await ShowSocialStatus(m_txtStatus, sent ? "invitation_sent" : "invitation_failed");
}

void FriendsScreen::RemoveFriendDisplay(FriendDisplay& row) {
    // Looks the row up by its address; a row that is no longer listed is left alone.
    if (const auto at = std::ranges::find(m_friendDisplay, &row); at != m_friendDisplay.end()) {
        row.Object().SetActive(false);
        m_friendDisplay.erase(at);
    }
    m_txtInfoNoFriends->SetActive(m_friendDisplay.empty());
}

void FriendsScreen::RemoveInviteDisplay(InviteDisplay& row) {
    if (const auto at = std::ranges::find(m_inviteDisplay, &row); at != m_inviteDisplay.end()) {
        row.Object().SetActive(false);
        m_inviteDisplay.erase(at);
    }
    // Follows the erase, since it counts the rows: with three requests, taking one off puts 2 on
    // both labels.
    UpdateInvitePanel();
    m_txtInfoNoInvites->SetActive(m_inviteDisplay.empty());
}

// ---------------------------------------------------------------------------------------------------------------------

void PartyScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("btnGoToFriendsScreen", m_btnGoToFriendsScreen);
    fields.Required("btnCreateParty", m_btnCreateParty);
    fields.Required("btnJoinParty", m_btnJoinParty);
    fields.Required("inputEnterPartyID", m_inputEnterPartyID);
    fields.Required("txtStatus", m_txtStatus);
}

void PartyScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnBack->OnClickEvent.Add(this, [] { UI().Show<IMainMenuScreen>(/*instantly=*/true); });
    m_btnGoToFriendsScreen->OnClickEvent.Add(this, [] { UI().Show<IFriendsScreen>(/*instantly=*/true); });
    m_btnCreateParty->OnClickEvent.Add(this, [this] { CreateParty(); });
    m_btnJoinParty->OnClickEvent.Add(this, [this] { JoinPartyByID(); });
    m_txtStatus->Object().SetActive(false);
}

void PartyScreen::OnEnable() {
    // The screen's own show step stays: without it the screen would take no input.
    ScreenBase::OnEnable();
    Profile().OpenPartyScreen.Set(true);
    Game::CoreHandle().AudioManager().EnableMusicAudioMixerSfxEffects(true);
}

void PartyScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

Task<> PartyScreen::CreateParty() {
    ShowWaiting();
    (void)co_await Friends().CreateParty();
    if (Quitting())
        co_return;
    // The request's result is not used: the busy window closes and the main menu opens either way.
    HideWaiting();
    UI().Show<IMainMenuScreen>(/*instantly=*/false);
}

Task<> PartyScreen::JoinPartyByID() {
    const std::string id(Trim(m_inputEnterPartyID->Text()));
    m_inputEnterPartyID->SetText("");
    // Unlike a friend id, a party id is not checked for length: whatever is left after trimming
    // goes to the service, and blanks alone end here without a status.
    if (id.empty())
        co_return;
    const bool joined = co_await Friends().JoinParty(id);
    if (Quitting())
        co_return;
    // Success leaves the screen; failure stays on it, so that the player can read the status and
    // try another id.
    if (joined)
        UI().Show<IMainMenuScreen>(/*instantly=*/false);
    else
        co_await ShowSocialStatus(m_txtStatus, "party_failed");
}

} // namespace game
