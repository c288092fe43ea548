/*
 * Checks that waiting times and timed rewards follow the clock through restarts, other devices and
 * sign-ins. Each entry of k_cooldowns knows how to begin a wait and how to tell that it is over,
 * and CooldownTest takes them all along the same path. Play starts the game anew on a device, so
 * what holds after it must have been saved, and Hub() has to be asked for again. The remaining
 * tests follow the reward calendar, the lent character and the pack countdowns.
 */
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/daily_reward_system.h"
#include "game/meta/api/daily_tasks_system.h"
#include "game/meta/api/free_chests_system.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/lucky_wheel.h"
#include "game/meta/api/offers_system.h"
#include "game/support/player_test.h"

namespace game {
namespace {

using enum DailyRewardDayState;

struct Cooldown {
    const char* name;
    Ticks length;
    /// Else it stays with the device.
    bool followsAccount;
    // The hub is passed in on each call because a restart in mid-test replaces it.
    void (*begin)(GameCoreHandle&);
    bool (*isOver)(GameCoreHandle&);
};

const Cooldown k_cooldowns[]{
    {"FreeChest", 10 * k_ticksPerMinute, true,
     [](GameCoreHandle& hub) { hub.FreeChestsSystem().OnFreeOpenUsed(ERarityType::Common); },
     [](GameCoreHandle& hub) { return hub.FreeChestsSystem().IsReady(ERarityType::Common); }},
    {"PremiumChest", k_ticksPerDay, true,
     [](GameCoreHandle& hub) { hub.FreeChestsSystem().OnFreeOpenUsed(ERarityType::Epic); },
     [](GameCoreHandle& hub) { return hub.FreeChestsSystem().IsReady(ERarityType::Epic); }},
    {"Calendar", k_ticksPerDay, true, [](GameCoreHandle& hub) { hub.DailyRewardSystem().ClaimReward(1); },
     [](GameCoreHandle& hub) { return hub.DailyRewardSystem().HasUnclaimedRewardToday(); }},
    {"DailyTasks", k_ticksPerDay, true, [](GameCoreHandle&) { Profile().DailyTasksEpicChestGiven.Set(true); },
     [](GameCoreHandle&) { return !Profile().DailyTasksEpicChestGiven.Value(); }},
    {"WeeklyTasks", 7 * k_ticksPerDay, true,
     [](GameCoreHandle&) {
         Profile().WeekTaskData.Edit().tasks[0].taskCompleted = true;
         // An edit in place is sent explicitly, so that it is there after the restart and on the
         // second device.
         Profile().WeekTaskData.SendToDatabase();
     },
     [](GameCoreHandle&) { return !Profile().WeekTaskData.Value().tasks[0].taskCompleted; }},
    {"PremiumSpin", k_ticksPerDay, false, [](GameCoreHandle& hub) { hub.LuckyWheel().OnSpinUsed(); },
     [](GameCoreHandle& hub) { return hub.LuckyWheel().IsSpinReady(WheelSpinType::Prem); }},
    {"AdSpin", 3 * k_ticksPerHour, false,
     [](GameCoreHandle& hub) {
         // The first spin uses up the premium one, as in the entry above; it takes the second to
         // start the wait for the advertisement's.
         hub.LuckyWheel().OnSpinUsed();
         hub.LuckyWheel().OnSpinUsed();
     },
     [](GameCoreHandle& hub) { return hub.LuckyWheel().IsSpinReady(WheelSpinType::Ad); }},
    {"LentCharacter", 15 * k_ticksPerMinute, false, [](GameCoreHandle& hub) { hub.CharacterGacha().StartOffer(); },
     [](GameCoreHandle& hub) { return !hub.CharacterGacha().HasActiveTimer(); }},
};

class CooldownTest : public PlayerTest, public testing::WithParamInterface<Cooldown> {
protected:
    // Premium is set after Play, since it belongs to the profile of the game just started.
    void PlayAsPremium(std::string_view device) {
        Play(device);
        Profile().PremiumPurchased.Set(true);
    }
};

TEST_P(CooldownTest, FollowsTheClockAcrossARestartAndASwitch) {
    const Cooldown& cooldown = GetParam();
    PlayAsPremium("phone");
    SignIn("ann");
    EXPECT_TRUE(cooldown.isOver(Hub()));
    cooldown.begin(Hub());
    // The end is a point in time, so whatever the restarts and sign-ins below take is allowed for
    // when the rest is passed.
    const Ticks end = Now() + cooldown.length;
    Pass(cooldown.length / 2);
    Play("phone");
    EXPECT_FALSE(cooldown.isOver(Hub()));

    PlayAsPremium("tablet");
    // A device on which nobody has signed in yet knows nothing of the wait.
    EXPECT_TRUE(cooldown.isOver(Hub()));
    SignIn("ann");
    // The same account on another device is still waiting only if the wait follows the account.
    EXPECT_EQ(cooldown.isOver(Hub()), !cooldown.followsAccount);
    // Otherwise the wait is still running on the phone, so the rest is checked there.
    if (!cooldown.followsAccount)
        Play("phone");

    // Stops ten seconds short of the end, and the next step goes two seconds past it. For the free
    // chest that is 9:50 and 10:02 after the start.
    Pass(end - Now() - 10 * k_ticksPerSecond);
    EXPECT_FALSE(cooldown.isOver(Hub()));
    Pass(12 * k_ticksPerSecond);
    EXPECT_TRUE(cooldown.isOver(Hub()));
}

INSTANTIATE_TEST_SUITE_P(Meta, CooldownTest, testing::ValuesIn(k_cooldowns),
                         [](const auto& info) { return info.param.name; });

using TimedRewardsTest = PlayerTest;

TEST_F(TimedRewardsTest, TheCalendarRunsThroughItsWeekAndStartsOver) {
    Play();
    for (int day = 1; day <= 7; ++day) {
        DailyRewardSystem& calendar = Hub().DailyRewardSystem();
        // Day 4 is missed because 50 hours pass after day 3 instead of 30, which skips a whole
        // day. It is claimed all the same, and day 5 then comes as usual.
        EXPECT_EQ(calendar.GetDayState(day), day == 4 ? Missed : Today) << day;
        EXPECT_EQ(calendar.GetDayState(day + 1), Future);
        calendar.ClaimReward(day);
        // A quit in the very frame of the claim.
        Play();
        // After the seventh claim the calendar is back at day 1, which can be claimed at once;
        // after the others nothing is left for the day.
        EXPECT_EQ(Hub().DailyRewardSystem().HasUnclaimedRewardToday(), day == 7);
        if (day < 7)
            Pass((day == 3 ? 50 : 30) * k_ticksPerHour);
    }
    EXPECT_EQ(Hub().DailyRewardSystem().GetDayState(1), Today);
}

TEST_F(TimedRewardsTest, TheGachaLendsACharacterThatIsNotOwnedAndThenGivesBackTheOwn) {
    Play();
    Hub().CharacterGacha().StartOffer();
    const std::string lent = Hub().CharacterGacha().CurrentCharacterId();
    EXPECT_FALSE(ItemsAccrualController::IsItemAlreadyAvailable(lent));
    Play();
    EXPECT_EQ(Hub().CharacterGacha().CurrentCharacterId(), lent);
    std::string returnedTo;
    // Added after the restart, as a handler on the earlier hub would hear nothing from this one.
    Hub().CharacterGacha().OnTimerEnded.Add(this, [&](const std::string& id) { returnedTo = id; });
    // One minute more than the 15 for which a character is lent.
    Pass(16 * k_ticksPerMinute);
    EXPECT_EQ(returnedTo, "scout");
}

TEST_F(TimedRewardsTest, APacksCountdownStartsOverWhenItRunsOut) {
    Play();
    Pass(7 * k_ticksPerHour);
    EXPECT_NEAR(ToSeconds(Hub().OffersSystem().StarterPackOfferTimer().Remaining()), 6 * 3600, 5);
    Play();
    // Read after another restart, which must not set the countdown back.
    EXPECT_NEAR(ToSeconds(Hub().OffersSystem().NewbiePackOfferTimer().Remaining()), 17 * 3600, 5);
}

} // namespace
} // namespace game
