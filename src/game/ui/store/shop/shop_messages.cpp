/*
 * Puts the shop's status lines into the shared message window and tells whether the game is
 * shutting down.
 */
#include "game/ui/store/shop/shop_messages.h"

#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"

namespace game::shop {

bool Quitting() {
    return !Game::HasCoreHandle() || World::Get().IsQuitting();
}

void ShowPleaseWait() {
    UI().Show<IMessageWindow>(/*instantly=*/false).Bind(Translate("please_wait"));
}

void HideMessage() {
    UI().Hide<IMessageWindow>(/*instantly=*/false);
}

// Only a declined payment has its own text; other reasons, the default UserCancelled among them,
// share "purchase_failed".
void ShowPurchaseFailed(PurchaseFailureReason reason) {
    ShowTimedMessage(reason == PurchaseFailureReason::PaymentDeclined ? "payment_declined" : "purchase_failed", 3);
}

void ShowTimedMessage(std::string_view key, float seconds) {
    UI().Show<IMessageWindow>(/*instantly=*/false).Bind(Translate(key), seconds, {});
}

} // namespace game::shop
