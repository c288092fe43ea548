/*
 * Runs the cycle of daily rewards from the day and time of the last claim in the profile.
 * GetDayState derives a day's state from these two values, ClaimReward moves them on, and
 * CheckDailyTimer keeps a one-day timer going and announces a new day. A profile change stops the
 * timer and runs Initialize again.
 */
#include "game/meta/api/daily_reward_system.h"

#include "game/meta/api/daily_reward_config.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

int LastClaimedDay() {
    // 0 means that no day of the current cycle has been claimed, so day 1 is next.
    return Profile().DailyRewardLastDayClaimedReward.Value();
}

DailyReward* FindClaim(int day) {
    // Points into the profile's list, so adding or clearing claims invalidates it.
    return FindRecord(Profile().DailyRewardData.Edit().dailyRewards, &DailyReward::rewardDayID, day);
}

} // namespace

DailyRewardSystem::DailyRewardSystem() : m_dailyTimer(meta::SyncedClock()) {
    m_dailyTimer.OnCompletedEvent.Add(this, &DailyRewardSystem::CheckDailyTimer);
    Profile().OnProfileChangeStartedEvent.Add(&m_dailyTimer, &SyncTimer::Stop);
    Profile().OnProfileChangeCompletedEvent.Add(this, &DailyRewardSystem::Initialize);
    Initialize();
}

void DailyRewardSystem::Initialize() {
    // Left at 0, the time since the last claim would span the whole clock and day 1 would count as
    // missed.
    if (auto& lastClaim = Profile().DailyRewardLastTimeClaimedReward; lastClaim.Value() == 0)
        lastClaim.Set(meta::Now());
    CheckDailyTimer();
}

void DailyRewardSystem::CheckDailyTimer() {
    // While the timer runs the day is not over, and after a missed day no new one is started.
    if (m_dailyTimer.IsOn() || GetLastDayState() == DailyRewardDayState::Missed)
        return;
    auto& dayStart = Profile().TimeDailyRewardWhenNewDayStarted;
    // The new day begins now, not at the end of the old one, so days spent away are not made up
    // one by one.
    if (dayStart.Value() + k_ticksPerDay <= meta::Now()) {
        dayStart.Set(meta::Now());
        OnChangedListOfRewardEvent();
    }
    m_dailyTimer.Start(dayStart.Value(), dayStart.Value() + k_ticksPerDay);
}

DailyRewardDayState DailyRewardSystem::GetDayState(int day) const {
    using enum DailyRewardDayState;
    // Just the day after the last claimed one depends on the clock; the others are settled by
    // their number.
    if (day != LastClaimedDay() + 1)
        return day <= LastClaimedDay() ? Past : Future;
    const Ticks sinceClaim = meta::Now() - Profile().DailyRewardLastTimeClaimedReward.Value();
    // The first day of a cycle needs no wait.
    const Ticks wait = day == 1 ? 0 : k_ticksPerDay;
    // Day 1 is open for one day after the stored time. A later day is Future for the first 24
    // hours after the last claim, Today until 48 hours, and then Missed.
    if (sinceClaim >= wait + k_ticksPerDay)
        return Missed;
    return day == 1 || sinceClaim >= wait ? Today : Future;
}

DailyRewardDayState DailyRewardSystem::GetLastDayState() const {
    return GetDayState(LastClaimedDay() + 1);
}

bool DailyRewardSystem::CheckClaimedReward(int day) const {
    const DailyReward* claim = FindClaim(day);
    return claim && claim->rewardReceived;
}

bool DailyRewardSystem::HasUnclaimedRewardToday() const {
    return GetLastDayState() != DailyRewardDayState::Future && !CheckClaimedReward(LastClaimedDay() + 1);
}

void DailyRewardSystem::ClaimReward(int day) {
    UserProfile& profile = Profile();
    std::vector<DailyReward>& claims = profile.DailyRewardData.Edit().dailyRewards;
    if (DailyReward* claim = FindClaim(day)) {
        claim->rewardReceived = true;
        LogInfo("The reward has already been created");
    } else {
        claims.push_back({day, true});
    }
    const bool endsCycle = day >= std::ssize(Game::Config().dailyRewardMonthConfig->allDailyRewardConfig);
    // In a cycle of 7 days, claiming day 7 empties the list and stores 0, which makes day 1 the
    // next one.
    if (endsCycle)
        claims.clear();
    profile.DailyRewardLastTimeClaimedReward.Set(meta::Now());
    profile.DailyRewardLastDayClaimedReward.Set(endsCycle ? 0 : day);
    // Sent after the last edit, so that an emptied list goes out as empty.
    profile.DailyRewardData.SendToDatabase();

    // CheckDailyTimer returns at once while the timer is on, so it has to be stopped first.
    m_dailyTimer.Stop();
    CheckDailyTimer();
    OnChangedListOfRewardEvent();
}

} // namespace game
