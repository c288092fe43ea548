/*
 * Makes the store's UI component types known to a registry: notices and dialogs, the reward
 * presentation, the shop's screens and the offer windows. It passes types alone and needs no
 * window to exist. The headers above supply the classes named in the lists.
 */
#include "game/ui/store/module.h"

#include "game/ui/store/dialogs/confirm_purchased_window.h"
#include "game/ui/store/dialogs/notice_windows.h"
#include "game/ui/store/dialogs/stand_in_dialogs.h"
#include "game/ui/store/offers/delete_account_window.h"
#include "game/ui/store/offers/launch_offer_window.h"
#include "game/ui/store/offers/pack_offer_windows.h"
#include "game/ui/store/offers/party_invite_window.h"
#include "game/ui/store/offers/premium_window.h"
#include "game/ui/store/offers/social_window.h"
#include "game/ui/store/rewards/reward_window.h"
#include "game/ui/store/shop/shop_bank.h"
#include "game/ui/store/shop/shop_chests.h"
#include "game/ui/store/shop/shop_get_screen.h"
#include "game/ui/store/shop/shop_offers.h"
#include "game/ui/store/shop/shop_screen.h"
#include "game/ui/store/shop/shop_small_screens.h"

namespace game {

// The lists name concrete classes: the abstract StatusWindow is absent, while MessageWindow and
// LoadingWindow, which derive from it, are both there. StandInDialogs is a plain component rather
// than a window, yet it is registered the same way.
void RegisterUIStore(Registry& registry) {
    registry.AddComponents<ConfirmPurchasedWindow, DialogWindow, MessageWindow, LoadingWindow, StandInDialogs>();
    registry.AddComponents<RarityInfo, ChestInsideColors, ChestVisualizationManager, CurrencyVisualizationManager>();
    registry.AddComponents<ImageProgressBar, CardVisualizationManager, SimpleCardVisualization>();
    registry.AddComponents<RewardColumnsVisualizationManager, RewardPreviewLoader, ShakeEffect>();
    registry.AddComponents<RewardManager, RewardWindow>();
    registry.AddComponents<ShopButtonGroup, ShopButtonsGroup, ShopScreen>();
    registry.AddComponents<ShopChestView, ShopChestGroupView, ChestInfoWindow>();
    registry.AddComponents<ShopCurrencyView, ShopCurrencyGroupView>();
    registry.AddComponents<ShopItemDisplay, OfferShopItemDisplay, ShopOffersGroupView, ShopPremiumGroupView>();
    registry.AddComponents<ShopGetScreen, NotEnoughCurrencyScreen, NoAdsScreen, RandomCharacterScreen>();
    registry.AddComponents<LaunchOfferWindow, StarterPackOfferWindow, NewbiePackOfferWindow, PremiumWindow>();
    registry.AddComponents<SocialButtonContainer, SocialWindow, IncomingPartyInviteWindow, DeleteAccountWindow>();
}

} // namespace game
