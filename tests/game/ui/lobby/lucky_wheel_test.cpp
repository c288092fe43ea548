/*
 * Tests the lobby's lucky wheel from its arithmetic up to the paid prize. The first three tests
 * call plain functions and step a spin by hand, with no game running. The rest launch the game
 * into the lobby, show the wheel screen, which draws a sector as it opens, and follow that draw
 * through the spin, the reward window and the profile's balances. Those tests share the helpers of
 * one fixture: one searches for a currency draw and returns with the wheel still turning, another
 * collects the prize, so the first has to run before the second.
 */
#include <cmath>
#include <limits>

#include "game/app/api/config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/lucky_wheel.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/lucky_wheel/lucky_wheel_screen.h"
#include "game/ui/lobby/lucky_wheel/lucky_wheel_spin.h"
#include "game/ui/lobby/widgets/main_menu_widgets.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

using namespace LuckyWheelSpin;

constexpr float k_inf = std::numeric_limits<float>::infinity();
constexpr float k_nan = std::numeric_limits<float>::quiet_NaN();

// The draw is a share of the total weight, and -1 is the answer when no sector carries a positive
// weight, as with an empty list or one of zeros, negatives and NaNs.
TEST(WeightedDraw, PicksByShareAndNeverAnUnweightedOne) {
    struct Case {
        std::vector<float> weights;
        float r;
        int expected;
    };
    // With weights 1 and 3 the first sector owns the draws up to 0.25, so 0.3 falls to the second.
    // A draw exactly on a border belongs to the earlier sector: with 1 and 1, 0.5 still gives 0
    // and 0.51 gives 1. In the mixed rows only the two 2s count, for a total of 4, so 0.4 gives
    // index 3 and 0.9 gives index 4; the answer is the position in the full list, not among the
    // weighted ones.
    const Case cases[] = {
        {{}, 0.5f, -1},
        {{0, 0, -1, k_nan}, 0.5f, -1},
        {{1, 1}, 0.0f, 0},
        {{1, 1}, 0.5f, 0},
        {{1, 1}, 0.51f, 1},
        {{1, 3}, 0.3f, 1},
        // Zeros, negatives and NaNs are passed over, and do not count in the total.
        {{0, -5, k_nan, 2, 2}, 0.4f, 3},
        {{0, -5, k_nan, 2, 2}, 0.9f, 4},
        // Infinity wins at once, wherever the draw lands.
        {{1, k_inf, 1}, 0.0f, 1},
        {{1, k_inf, k_inf}, 1.0f, 1},
        // Rounding may leave the shares a hair below 1: the last weighted sector takes the draw.
        {{0.1f, 0.1f, 0.1f, 0}, 1.0f, 2},
        {{0.1f, 0.1f, 0.1f, 0}, 1.5f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRandomWeightedIndex(c.weights, c.r), c.expected)
            << testing::PrintToString(c.weights) << " r=" << c.r;
}

// Sixteen sectors are spread over more cards than there are sectors, so some of them appear more
// than once. A card reads its sector either from the plain list or from the one rotated by eight,
// which begins 8, 9 and has sector 0 at position 8.
TEST(WheelCards, TheFirstSixteenShowTheSectorsInOrder) {
    std::vector<int> sectors(16);
    std::iota(sectors.begin(), sectors.end(), 0);
    const std::vector<int> shifted = ShiftLastEightToFront(sectors);
    EXPECT_EQ(shifted.front(), 8);
    EXPECT_EQ(shifted[8], 0);
    std::vector<int> shown;
    for (int card = 0; card < k_countSectors; ++card) {
        const CardEntry entry = EntryOfCard(card, 16);
        shown.push_back((entry.fromShifted ? shifted : sectors)[entry.index]);
    }
    // Cards 0 to 15 show their own number, which lets a drawn sector be used directly as the card
    // to stop on. Cards 16 to 19 repeat sectors 0 to 3, and cards 20 to 35 run from 12 through 15
    // and on from 0 to 11, so the ring closes with 11 beside 0.
    const std::vector<int> expected = {0, 1, 2,  3,  4,  5,  6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0,  1,
                                       2, 3, 12, 13, 14, 15, 0, 1, 2, 3, 4,  5,  6,  7,  8,  9,  10, 11};
    EXPECT_EQ(shown, expected);
    // A list with fewer than eight entries has no last eight to move and comes back unchanged.
    EXPECT_EQ(ShiftLastEightToFront(std::vector<int>{1, 2, 3}), (std::vector<int>{1, 2, 3}));
}

// A spin makes two turns less ten degrees for each sector. For sector 3 that is 690 degrees: the
// angle peaks at 690 plus the offset, then settles at 690 and is wrapped to 330. Sector 0 reaches
// a full 720 and so wraps to 0.
TEST(WheelSpin, OvershootsThenCreepsBackToRestOnTheDrawnCard) {
    for (const int sector : {0, 3, 15}) {
        SpinState spin;
        spin.Start(sector, 0);
        float peak = 0;
        int steps = 0;
        // The step that finishes the spin ends the loop before the count and the peak are updated,
        // so the wrapped resting angle never enters the peak. The step limit turns a spin that
        // would not end into a failed check instead of a hang.
        while (!spin.Step(k_stepSeconds) && ++steps < 100'000)
            peak = std::max(peak, spin.angle);
        const float seconds = static_cast<float>(steps) * k_stepSeconds;
        EXPECT_NEAR(peak, 720 - 10.0f * sector + k_offsetAngle, 0.01f) << sector;
        EXPECT_FLOAT_EQ(spin.angle, std::fmod(720 - 10.0f * sector, 360.0f)) << sector;
        // The creep back comes after the main rotation, so the whole spin has to outlast that
        // time, but by less than three seconds.
        EXPECT_GT(seconds, k_maxLerpRotationTime) << sector;
        EXPECT_LT(seconds, k_maxLerpRotationTime + 3) << sector;
        EXPECT_FALSE(spin.started);
        EXPECT_NEAR(spin.progression, 1, 1e-4f);
    }
}

class LuckyWheelScreenTest : public GameTest {
protected:
    LuckyWheelScreenTest() {
        LaunchToLobby();
        RunSeconds(1);
    }

    // The cast is to a reference, so a component of another type throws here instead of giving a
    // null pointer to a later line.
    static LuckyWheelScreen& Wheel() { return dynamic_cast<LuckyWheelScreen&>(UI().ComponentOf<ILuckyWheelScreen>()); }

    /// Shows the wheel until it draws a currency sector, and answers that sector's prize.
    static RewardData ShowUntilCurrencyDrawn() {
        // Showing the screen starts a new draw, so the loop goes back and forth between wheel and
        // menu until the prize is a plain currency whose balance can be compared. It returns
        // without leaving the wheel, so the caller receives it in mid-spin.
        for (int attempt = 0; attempt < 50; ++attempt) {
            UI().Show<ILuckyWheelScreen>(/*instantly=*/true);
            const SpinSectorConfig& drawn = *Wheel().FormedSectors()[Wheel().DrawnSector()];
            if (!drawn.currencyRewards.empty() && !drawn.IsChestReward())
                return drawn.currencyRewards.front();
            UI().Show<IMainMenuScreen>(/*instantly=*/true);
            // Leaving mid-spin hands the drawn prize over in the reward window; put it away for the next try.
            if (UI().IsShown<IRewardWindow>())
                UI().Get<IRewardWindow>()->CloseWindow();
        }
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // recorded and a default prize is returned; the calling test carries on with it.
        ADD_FAILURE() << "no currency sector was drawn";
        return {};
    }

    static int Balance(EResourceType type) {
        // Every type other than Ruby is read as gold, so this fits only prizes in one of these two
        // currencies.
        return type == EResourceType::Ruby ? Profile().Ruby.Value() : Profile().Gold.Value();
    }

    /// Waits for the reward window to show the prize, and presses its collect control.
    void CollectPrize() {
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([] { return UI().IsShown<IRewardWindow>(); }, 25));
        RunSeconds(1);
        const VisibleElement collect = FindVisibleElement("RewardWindow/Controls/Collect").value();
        // The next step raises the click event directly, which would work even on a covered or
        // disabled control. This check is what shows that a player could really press it.
        EXPECT_EQ(WhyNotClickable(collect), std::nullopt);
        collect.object->ForEach<Button>([](Button& button) { button.OnClickEvent(); });
        RunFrames(2);
    }
};

TEST_F(LuckyWheelScreenTest, ASpinComesToRestAndCreditsItsPrizeOnce) {
    const RewardData prize = ShowUntilCurrencyDrawn();
    // The balance is read after the search, so anything that its earlier tries paid out is already
    // in the baseline.
    const int before = Balance(prize.resourceType);
    EXPECT_TRUE(Wheel().IsSpinning());
    RunSeconds(10);
    EXPECT_EQ(Balance(prize.resourceType), before) << "nothing is paid while the wheel turns";
    ASSERT_TRUE(RunUntil([] { return FindVisibleElement("RewardWindow/Controls/Collect").has_value(); }, 15));
    RunSeconds(2);
    EXPECT_EQ(Balance(prize.resourceType), before) << "the prize waits to be collected";
    CollectPrize();
    EXPECT_TRUE(RunUntil([] { return UI().IsActiveScreen<IMainMenuScreen>(); }, 5));
    EXPECT_EQ(Balance(prize.resourceType), before + prize.amount);
    // Waiting on after the credit would expose a second payment, for instance one made when the
    // wheel screen is left.
    RunSeconds(2);
    EXPECT_EQ(Balance(prize.resourceType), before + prize.amount);
}

// Three seconds in, the wheel is still turning. Leaving the screen stops the spin but must keep
// the prize that was already decided.
TEST_F(LuckyWheelScreenTest, LeavingMidSpinStillPaysThePrizeThatWasDrawn) {
    const RewardData prize = ShowUntilCurrencyDrawn();
    const int before = Balance(prize.resourceType);
    RunSeconds(3);
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    RunFrames(2);
    EXPECT_FALSE(Wheel().IsSpinning());
    // The prize drawn is presented over the main menu, to be collected there.
    CollectPrize();
    EXPECT_EQ(Balance(prize.resourceType), before + prize.amount);
    EXPECT_TRUE(UI().IsActiveScreen<IMainMenuScreen>());
}

// Every item among the starting sectors is bought first, which is the hardest case for forming the
// wheel.
TEST_F(LuckyWheelScreenTest, AnOwnedItemIsNeverOnTheWheel) {
    const DefaultSectorsConfig& config = *Game::Config().defaultSectorsConfig;
    for (const SpinSectorConfig* sector : config.startSectors)
        if (!sector->itemID.empty())
            ItemsAccrualController::OnPurchaseItem(Game::Config().entityLibary->TryGetItemConfigById(sector->itemID));
    UI().Show<ILuckyWheelScreen>(/*instantly=*/true);
    // The count has to match the configured one, so an owned item must give way to another sector;
    // dropping it would leave the wheel short.
    ASSERT_EQ(Wheel().FormedSectors().size(), config.startSectors.size());
    for (const SpinSectorConfig* sector : Wheel().FormedSectors())
        EXPECT_TRUE(sector->itemID.empty() || !ItemsAccrualController::IsItemAlreadyAvailable(sector->itemID))
            << sector->itemID;
}

TEST_F(LuckyWheelScreenTest, APremiumSpinSpendsOnlyItselfEvenWhenTheOtherIsReadyToo) {
    ILuckyWheelManager& manager = Game::CoreHandle().LuckyWheel();
    Profile().PremiumPurchased.Set(true);
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    RunFrames(2);
    // Both spins have to be ready at once, and an advertisement has to be loaded as well.
    // Otherwise the wheel could open without one merely because there was nothing to show, and the
    // test would prove nothing.
    ASSERT_TRUE(manager.IsSpinReady(WheelSpinType::Prem));
    ASSERT_TRUE(manager.IsSpinReady(WheelSpinType::Ad));
    ASSERT_TRUE(RunUntil([] { return Game::CoreHandle().Ads().Rewarded().IsReadyToShow(); }));

    FindVisibleElement("MainMenuScreen/Daily/Wheel").value().object->Require<AdTimedLuckyWheel>().OnBtnClick();
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<ILuckyWheelScreen>()) << "the premium spin needs no advertisement to be watched";
    EXPECT_FALSE(manager.IsSpinReady(WheelSpinType::Prem));
    RunUntil([] { return UI().IsActiveScreen<IMainMenuScreen>(); }, 25);
    EXPECT_TRUE(manager.IsSpinReady(WheelSpinType::Ad)) << "the wheel's result spends no second spin";
}

} // namespace
} // namespace game
