/*
 * Tests the offers that the main menu puts before the player: the one-time launch offer, the
 * rotating carousel of cards, the booster banner and the opening of an offer with a picture. Each
 * test launches into the menu, changes the profile or a meta system, and then reads the result
 * from the widgets themselves. Cards are told apart by the names of their objects. After a change
 * to the battle count the carousel must be told to rebuild, while a purchase or a newly activated
 * offer reaches it without that call.
 */
#include "game/app/api/game.h"
#include "game/core/time/time_provider.h"
#include "game/meta/api/monetization_manager.h"
#include "game/meta/api/offers_system.h"
#include "game/meta/api/store.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/lobby/main_menu/main_menu_offers.h"
#include "game/ui/lobby/widgets/main_menu_widgets.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

using testing::ElementsAre;

class MainMenuOffersTest : public GameTest {
protected:
    /// Into the main menu, past the login calendar that a new day opens first.
    void Launch() {
        LaunchToLobby();
        RunSeconds(1);
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
        RunSeconds(3);
    }

    static MainMenuOfferCarousel& Carousel() {
        return *UI().ComponentOf<IMainMenuScreen>().Object().FindInDescendants<MainMenuOfferCarousel>();
    }

    static std::vector<std::string> Rotation() {
        std::vector<std::string> names;
        for (const Ref<MainMenuPreviewOffer>& card : Carousel().OffersInPool())
            names.push_back(card->Object().Name());
        return names;
    }

    // An empty name means that no card is shown.
    static std::string Shown() {
        const MainMenuPreviewOffer* card = Carousel().ShownOffer();
        return card ? card->Object().Name() : "";
    }

    void CloseWindows() {
        // The loop walks a copy, because hiding a window can change the list of open ones under
        // it. The null check passes over a window that has gone by the time its turn comes.
        for (const Ref<WindowBase>& window : std::vector(UI().OpenedWindows().begin(), UI().OpenedWindows().end()))
            if (window)
                window->HideComponent(/*instantly=*/true);
        RunSeconds(1);
    }

    /// Leaves the main menu for another screen and comes back, as the player does.
    void ReenterMainMenu() {
        UI().Show<IModeScreen>(/*instantly=*/true);
        RunSeconds(1);
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
        RunSeconds(1);
    }
};

TEST_F(MainMenuOffersTest, TheLaunchIsCountedOnceARunAndAOneTimeOfferIsShownOnlyOnce) {
    Launch();
    EXPECT_EQ(Profile().LaunchCounterOffers.Value(), 1);
    // Before the fifth launch: the one-time offer of the remote configuration is then due.
    Profile().LaunchCounterOffers.Set(4);
    // The counter is set to 4 and has to survive the restart, so that the next launch raises it to
    // 5 and makes the offer due.
    Restart();
    Launch();
    EXPECT_EQ(Profile().LaunchCounterOffers.Value(), 5);
    EXPECT_TRUE(Profile().CheckedOffers.Value());
    EXPECT_TRUE(UI().IsShown<ILaunchOfferWindow>());
    // The offer is recorded as completed as soon as it is shown, before the player buys or closes
    // it. That is what keeps it from coming a second time.
    EXPECT_THAT(Profile().LaunchOffersCompleted.Value(), ElementsAre("stormcaller"));

    // Closed without a purchase, it becomes the menu's offer, for this visit of the menu only.
    FindVisibleElement("LaunchOfferWindow/Box/Close").value().object->Find<Button>()->Click();
    RunSeconds(1);
    EXPECT_EQ(Game::CoreHandle().MonetizationManager().GetActiveOffer()->offerId, "stormcaller");
    ASSERT_FALSE(Rotation().empty());
    EXPECT_EQ(Rotation().front(), "Remote");
    EXPECT_EQ(Carousel().Object().FindChild("Cards/Remote/Open/Text")->Find<Label>()->Text(), "Stormcaller");

    ReenterMainMenu();
    // Returning from another screen isn't a launch: the counter stays at 5 and neither the window
    // nor the card comes back.
    EXPECT_EQ(Profile().LaunchCounterOffers.Value(), 5);
    EXPECT_FALSE(UI().IsShown<ILaunchOfferWindow>());
    EXPECT_THAT(Rotation(), testing::Not(testing::Contains("Remote")));
}

TEST_F(MainMenuOffersTest, OneCardTurnsNowhereAndABoughtPackLeavesTheRotation) {
    Launch();
    CloseWindows();
    // The number of battles decides which packs are offered: after one battle only the starter
    // pack, after five the newbie pack too. The active offer is hidden as well, since its card
    // would otherwise join the rotation.
    Profile().TotalBattles.Set(1);
    Game::CoreHandle().MonetizationManager().HideActiveOffer();
    Carousel().UpdateUI();
    EXPECT_THAT(Rotation(), ElementsAre("Starter"));
    EXPECT_EQ(Carousel().DotCount(), 0);
    // With a single card, a step either way has to wrap round to the same card. There are no dots
    // either, as there is nothing to choose between.
    for (const int direction : {1, -1, 1}) {
        Carousel().SwitchToNextOffer(direction);
        EXPECT_EQ(Shown(), "Starter");
    }
    // The wait is longer than the carousel's own turning interval, so a timed turn is covered as
    // well as the manual ones.
    RunSeconds(11);
    EXPECT_EQ(Shown(), "Starter");

    Profile().TotalBattles.Set(5);
    Carousel().UpdateUI();
    EXPECT_THAT(Rotation(), ElementsAre("Starter", "Newbie"));
    EXPECT_EQ(Carousel().DotCount(), 2);
    EXPECT_EQ(Shown(), "Newbie") << "a rebuild begins at the second card";

    Game::CoreHandle().OffersSystem().BuyStarterPackOffer();
    // No rebuild is asked for here: the purchase alone must take the card out.
    EXPECT_THAT(Rotation(), ElementsAre("Newbie"));
    // The rotation still turns after the rebuild that the purchase caused.
    Game::CoreHandle().MonetizationManager().CheckReserveOffer();
    RunSeconds(1);
    EXPECT_THAT(Rotation(), ElementsAre("Remote", "Newbie"));
    const std::string before = Shown();
    // With two cards a second turn would bring the first card back, so the wait has to be long
    // enough for one turn and too short for two.
    RunSeconds(10.5);
    EXPECT_NE(Shown(), before);
}

TEST_F(MainMenuOffersTest, ABoosterBannerCountsDownUnpaddedAndLeavesWhenItEnds) {
    // The parts carry no leading zeros, and hours don't roll over into days: 26 hours stay 26.
    EXPECT_EQ(BoosterTimeText(k_ticksPerHour + 5 * k_ticksPerMinute + 3 * k_ticksPerSecond), "1:5:3");
    EXPECT_EQ(BoosterTimeText(26 * k_ticksPerHour), "26:0:0");
    Launch();
    GameObject& banner = *UI().ComponentOf<IMainMenuScreen>().Object().FindChild("Boosters/Xp");
    EXPECT_FALSE(banner.IsActiveSelf()) << "never started, it leaves on its first frame";

    // The end time is set before the banner is switched on, since a banner without a running
    // booster hides itself on its first frame. That one frame takes a little off the 90 seconds,
    // so 89 whole seconds remain and the text reads 0:1:29.
    banner.Find<BoosterBannerDisplay>()->Init(Game::CoreHandle().NtpTimeProvider().Now() + 90 * k_ticksPerSecond);
    banner.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(banner.FindChild("Time")->Find<Label>()->Text(), "0:1:29");
    RunSeconds(91);
    EXPECT_FALSE(banner.IsActiveSelf());
}

TEST_F(MainMenuOffersTest, AnOfferWhosePictureCannotComeEndsItsWaitAndOpensNothing) {
    Launch();
    CloseWindows();
    Server().SetReachable(false);
    // The test works on a copy of the active offer and changes only its picture. The server is cut
    // off beforehand, so the picture can't arrive by any route before the offer is opened.
    Offer offer = *Game::CoreHandle().MonetizationManager().GetActiveOffer();
    offer.image = "unreachable_offer.png";
    Game::CoreHandle().MonetizationManager().SetActiveOffer(offer);
    Carousel().OpenCurrentOffer();
    RunFrames(2);
    EXPECT_TRUE(UI().IsShown<IMessageWindow>());
    // The message window stands for the wait and has to close by itself once the download has
    // failed, with no offer window following it.
    EXPECT_TRUE(RunUntil([] { return !UI().IsShown<IMessageWindow>(); }, 30));
    EXPECT_FALSE(UI().IsShown<ILaunchOfferWindow>());
}

} // namespace
} // namespace game
