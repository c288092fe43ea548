/*
 * Asks whether to delete the signed-in account and carries that out. Yes swaps both buttons for
 * the busy marker, awaits the backend's removal, resets the login data if it reports success and
 * closes the window whichever way it went. That marker also blocks the back action while the
 * request runs.
 */
#include "game/ui/store/offers/delete_account_window.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/backend/api/backend_provider.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/widgets/control.h"

namespace game {

void DeleteAccountWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("goProcessingIndicator", m_goProcessingIndicator);
    fields.Required("btnYes", m_btnYes);
    fields.Required("btnNo", m_btnNo);
}

void DeleteAccountWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnYes->OnClickEvent.Add(this, [this] { OnBtnYes(this); });
    m_btnNo->OnClickEvent.Add(this, [] { UI().Hide<DeleteAccountWindow>(/*instantly=*/true); });
}

void DeleteAccountWindow::OnEnable() {
    WindowBase::OnEnable();
    // The removal closes the window while it is still in its waiting state, so the next opening
    // has to bring the buttons back.
    SetWaiting(false);
}

bool DeleteAccountWindow::Back() {
    return !m_goProcessingIndicator->IsActiveSelf();
}

void DeleteAccountWindow::SetWaiting(bool waiting) {
    m_goProcessingIndicator->SetActive(waiting);
    m_btnYes->Object().SetActive(!waiting);
    m_btnNo->Object().SetActive(!waiting);
}

// Static, with a Ref in place of `this`, because the window may be gone when the backend answers;
// the login data is reset even then.
Task<> DeleteAccountWindow::OnBtnYes(Ref<DeleteAccountWindow> self) {
    self->SetWaiting(true);
    bool removed = false;
    try {
        removed = co_await Game::CoreHandle().BackendProvider().AsyncRemoveCurrentLoginedAccountId();
    } catch (const std::exception& error) {
        // The window must not stay locked behind its busy marker: it closes, and the player stays signed in.
        LogWarning("DeleteAccountWindow: the account could not be removed: {}", error.what());
    }
    if (removed)
        Game::CoreHandle().Session().LoginData.ResetLoginData();
    if (self)
        UI().Hide<DeleteAccountWindow>(/*instantly=*/true);
}

} // namespace game
