/*
 * Decides from two values in the profile whether to ask for a review, and records in the profile
 * that the prompt was shown.
 */
#include "game/backend/review_module.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/backend/api/backend_provider.h"
#include "platform/cloud/stand_ins/system_prompts.h"

namespace game {

Task<> GoogleReviewModule::CheckReviewAndShowDialogIfNeeded() {
    constexpr int firstLaunchToAsk = 3;
    UserProfile& profile = Game::CoreHandle().Session().UserProfile;
    // With a launch count of 2 this returns, and with 3 it goes on.
    if (profile.ReviewRequestShown.Value() || profile.LaunchCounter.Value() < firstLaunchToAsk)
        co_return;
    if (co_await Service<SystemPrompts>().RequestReview() != PromptResult::Shown) {
        LogInfo("GoogleReviewModule:: failed. requestFlowOperation.Error != ReviewErrorCode.NoError");
        // The flag stays unset here, so a later call asks again.
        co_return;
    }
    Game::CoreHandle().BackendProvider().Analytics().SendEventReviewRequested();
    profile.ReviewRequestShown.Set(true);
}

} // namespace game
