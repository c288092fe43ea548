/*
 * Shows who invites the player and joins that party on acceptance. Bind fills the labels and keeps
 * the party's id, which JoinParty reads when the accept button is clicked, so Bind has to come
 * before the click. Cancelling only hides the window.
 */
#include "game/ui/store/offers/party_invite_window.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/friends_system.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {

void IncomingPartyInviteWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnCancel", m_btnCancel);
    fields.Required("btnAccept", m_btnAccept);
    fields.Required("txtSenderID", m_txtSenderID);
    fields.Required("txtSenderNickname", m_txtSenderNickname);
    fields.Required("imgSenderAvatar", m_imgSenderAvatar);
}

void IncomingPartyInviteWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnCancel->OnClickEvent.Add(this, [] { UI().Hide<IIncomingPartyInviteWindow>(/*instantly=*/false); });
    m_btnAccept->OnClickEvent.Add(this, &IncomingPartyInviteWindow::JoinParty);
}

void IncomingPartyInviteWindow::Bind(const Friend& inviter, std::string_view partyId) {
    m_partyID = partyId;
    m_txtSenderID->SetPlainText("ID: " + inviter.friendId);
    // Another player's name: shown as written, tags and all.
    m_txtSenderNickname->SetPlainText(inviter.friendNickname);
    // An avatar id that the configuration does not know leaves the picture as it was, so a window
    // bound a second time may still show the earlier sender's.
    if (const CharacterConfig* character = Game::Config().entityLibary->TryGetCharacterConfigById(inviter.friendAvatar))
        m_imgSenderAvatar->SetSprite(character->icon);
}

void IncomingPartyInviteWindow::JoinParty() {
    // The answer is the party screen's and the podium's to show.
    if (!m_partyID.empty())
        (void)Game::CoreHandle().FriendsSystem().JoinParty(m_partyID);
    // The window closes at once, with an empty id too, and does not wait for the join to be
    // answered.
    UI().Hide<IIncomingPartyInviteWindow>(/*instantly=*/false);
}

} // namespace game
