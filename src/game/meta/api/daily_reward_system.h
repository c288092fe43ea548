#pragma once

#include "game/core/time/sync_timer.h"

namespace game {

enum class DailyRewardDayState { Past, Today, Future, Missed };

/// The login calendar. The next day can be claimed from 24 hours after the last claim, and is missed from 48.
class DailyRewardSystem final : public Tracked {
public:
    /// A day was claimed, or a new one has begun.
    Event<> OnChangedListOfRewardEvent;

    DailyRewardSystem();

    SyncTimer& DailyTimer() { return m_dailyTimer; }
    DailyRewardDayState GetDayState(int day) const;
    /// That of the next day to claim.
    DailyRewardDayState GetLastDayState() const;
    bool CheckClaimedReward(int day) const;
    bool HasUnclaimedRewardToday() const;
    /// Only records the claim. Apply the day's bundles in the same frame, so that a quit cannot part the two.
    void ClaimReward(int day);

private:
    void Initialize();
    void CheckDailyTimer();

    SyncTimer m_dailyTimer;
};

} // namespace game
