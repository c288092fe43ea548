#include "tools/drive/skip_tutorial.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/meta/api/daily_reward_system.h"

namespace tools {

using namespace game;

bool TrySkipTutorial(bool claimDailyReward) {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<DailyRewardSystem>())
        return false;
    UserProfile& profile = Profile();
    profile.tutorialNeed = false;
    profile.ReviewRequestShown.Set(true);
    // The first launch, which offers nothing: no pack, no premium, no social window.
    profile.LaunchCounter.Set(1);
    profile.LaunchCounterOffers.Set(0);

    const int battles = Game::CoreHandle().Session().RemoteConfig().aiLowBattlesMax;
    for (ObservableValueBackend<int>* count : {&profile.TotalBattles, &profile.TotalBattlesCompleted})
        count->Set(std::max(count->Value(), battles));
    if (DailyRewardSystem& calendar = Game::CoreHandle().DailyRewardSystem();
        claimDailyReward && calendar.HasUnclaimedRewardToday())
        calendar.ClaimReward(profile.DailyRewardLastDayClaimedReward.Value() + 1);
    return true;
}

} // namespace tools
