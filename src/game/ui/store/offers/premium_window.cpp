/*
 * Hosts the shop's premium panel in a window of its own. The close button and the panel's own
 * closing event both end in OnBtnClose, and each enabling holds the button back for a while.
 */
#include "game/ui/store/offers/premium_window.h"

#include "game/app/api/game.h"
#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/shop/shop_offers.h"
#include "platform/ui/widgets/control.h"

namespace game {

void PremiumWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Required("btnClose", m_btnClose);
    fields.Required("premiumView", m_premiumView);
    fields.Optional("delayShowBtnClose", m_delayShowBtnClose);
}

void PremiumWindow::OnCreate() {
    WindowBase::OnCreate();
    m_btnClose->OnClickEvent.Add(this, &PremiumWindow::OnBtnClose);
    m_premiumView->OnCaseToClosePremuimWindowEvent.Add(this, &PremiumWindow::OnBtnClose);
}

void PremiumWindow::OnDestroy() {
    // The panel may already be gone when the window is destroyed, hence the check. If it still
    // lives, it must drop this window's handler, or its event would call into a destroyed object.
    if (m_premiumView)
        m_premiumView->OnCaseToClosePremuimWindowEvent.RemoveAll(this);
    WindowBase::OnDestroy();
}

void PremiumWindow::OnEnable() {
    WindowBase::OnEnable();
    Start(DelayShowCloseButton());
}

// Only notes in the store which screen led here; the panel needs nothing from this call.
void PremiumWindow::Bind(std::string_view sourceScreen) {
    Game::CoreHandle().Store().lastPremiumScreenName = sourceScreen;
}

void PremiumWindow::OnBtnClose() {
    UI().Hide<IPremiumWindow>(/*instantly=*/false);
}

Sequence PremiumWindow::DelayShowCloseButton() {
    m_btnClose->Object().SetActive(false);
    co_await Seconds(m_delayShowBtnClose);
    m_btnClose->Object().SetActive(true);
}

} // namespace game
