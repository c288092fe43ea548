#pragma once

#include <string_view>

#include "platform/cloud/stand_ins/purchase_service.h"

// The status lines that every buyer of the shop shows while the store works.

namespace game::shop {

using platform::PurchaseFailureReason;

/// True while the game shuts down, when the services may be gone.
bool Quitting();

/// "Please wait" until `HideMessage`.
void ShowPleaseWait();
void HideMessage();
/// "Purchase failed", or that the payment was declined, for three seconds.
void ShowPurchaseFailed(PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled);
/// A translated key for so many seconds.
void ShowTimedMessage(std::string_view key, float seconds);

} // namespace game::shop
