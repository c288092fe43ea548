#include "game/ui/store/module.h"

#include "game/ui/store/dialogs/notice_windows.h"
#include "game/ui/store/dialogs/stand_in_dialogs.h"
#include "game/ui/store/offers/delete_account_window.h"
#include "game/ui/store/offers/launch_offer_window.h"
#include "game/ui/store/offers/pack_offer_windows.h"
#include "game/ui/store/offers/party_invite_window.h"
#include "game/ui/store/offers/premium_window.h"
#include "game/ui/store/offers/social_window.h"
#include "game/ui/store/rewards/reward_window.h"

namespace game {

void RegisterUIStore(Registry& registry) {
    registry.AddComponents<DialogWindow, MessageWindow, StandInDialogs>();
    registry.AddComponents<RarityInfo, ChestInsideColors, ChestVisualizationManager, CurrencyVisualizationManager>();
    registry.AddComponents<ImageProgressBar, CardVisualizationManager, SimpleCardVisualization>();
    registry.AddComponents<RewardColumnsVisualizationManager, RewardPreviewLoader, ShakeEffect>();
    registry.AddComponents<RewardManager, RewardWindow>();
    registry.AddComponents<LaunchOfferWindow, StarterPackOfferWindow, NewbiePackOfferWindow, PremiumWindow>();
    registry.AddComponents<SocialButtonContainer, SocialWindow, IncomingPartyInviteWindow, DeleteAccountWindow>();
}

} // namespace game
