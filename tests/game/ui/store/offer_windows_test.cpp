/*
 * Runs the store's offer windows in a launched game and checks what the player sees, pays and
 * receives. A window test starts in a lobby whose start-up windows were hidden, shows one window,
 * reads or clicks its elements by their path, and lets game time pass before it asserts. A
 * purchase takes two presses, the window's own button and then DialogConfirm. Balances are
 * compared with values read beforehand, so the tests do not depend on the starting amounts. The
 * price arithmetic is tested apart, without a game.
 */
#include "game/app/api/config.h"
#include "game/meta/api/friends_system.h"
#include "game/meta/api/image_cache.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/store.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/offers/offer_prices.h"
#include "game/ui/store/offers/pack_offer_windows.h"
#include "game/ui/store/offers/party_invite_window.h"
#include "game/ui/store/offers/premium_window.h"
#include "game/ui/store/offers/social_window.h"
#include "platform/base/text.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

TEST(OfferPrices, TheStruckPriceIsTheFactorTimesTheStorePriceToTheEvenCent) {
    struct Case {
        float price;
        float factor;
        float fake;
    };
    // Two cases pin the tie rule: 0.125 is 12.5 cents and goes down to 12, 0.135 is taken as 13.5
    // and goes up to 14, both even. A factor of -1 gives the price itself back, while 0 is applied
    // like any other and yields 0.
    for (const Case& test : {Case{4.99f, 2, 9.98f}, Case{6.99f, 20, 139.8f}, Case{0.125f, 1, 0.12f},
                             Case{0.135f, 1, 0.14f}, Case{4.99f, -1, 4.99f}, Case{4.99f, 0, 0}})
        EXPECT_FLOAT_EQ(OfferPrices::CalculateFakePrice(test.price, test.factor), test.fake)
            << test.price << " x " << test.factor;

    // The old price is searched for as text, so the currency sign and the words around it stay.
    // The second text holds 4.99 twice and both places change.
    EXPECT_EQ(OfferPrices::ReplacePrice("$4.99", 4.99f, 9.98f), "$9.98");
    EXPECT_EQ(OfferPrices::ReplacePrice("4.99 EUR, was 4.99", 4.99f, 9.98f), "9.98 EUR, was 9.98");
    // A store that writes the number otherwise leaves both texts alike.
    EXPECT_EQ(OfferPrices::ReplacePrice("4,99 EUR", 4.99f, 9.98f), "4,99 EUR");
}

// GoogleTest builds a new fixture for each test, so the launch and the clearing of windows run
// before each of them.
class OfferWindowsTest : public GameTest {
protected:
    // The loop below walks a copy of the opened windows, because hiding one may change the list
    // being walked, and it passes over null entries.
    OfferWindowsTest() {
        LaunchToLobby();
        RunSeconds(2);
        // Whatever the start-up showed makes way.
        for (const Ref<WindowBase>& window : std::vector(UI().OpenedWindows().begin(), UI().OpenedWindows().end()))
            if (window)
                window->HideComponent(/*instantly=*/true);
        RunFrames(2);
    }

    // Calls the click handlers directly instead of injecting a pointer event. That would work on a
    // covered or disabled button too, so WhyNotClickable is asked first and any reason it gives
    // fails the test. The frames before let the layout settle, those after let the click take
    // effect.
    void Press(std::string_view name) {
        RunFrames(5);
        const VisibleElement button = FindVisibleElement(name).value();
        EXPECT_EQ(WhyNotClickable(button), std::nullopt) << name;
        button.object->ForEach<Button>([](Button& found) { found.OnClickEvent(); });
        RunFrames(10);
    }

    // The loader fills its sprite some time after the request, so the game runs until the sprite
    // is there, for up to 10 seconds. The result refers to the loader's own sprite.
    const Sprite& Picture(std::string_view name) {
        ImageCache::HandlerLoader& loader = ImageCache::Instance().GetImage(name);
        EXPECT_TRUE(RunUntil([&] { return loader.loadedSprite != nullptr; }, 10));
        return *loader.loadedSprite;
    }

    /// Shows the launch offer for that product and those items, as the start-up sequence does.
    void OpenOffer(std::string inApp, std::vector<std::string> items) {
        Offer offer;
        offer.offerId = "test";
        offer.inApp = std::move(inApp);
        offer.cta = "Take it";
        // The factor of the struck price: with 2, a store price of $6.99 stands beside $13.98.
        offer.discount = 2;
        offer.priceColor = "#ffffff";
        offer.discountColor = "#ffd52e";
        offer.itemsIDs = std::move(items);
        UI().Show<ILaunchOfferWindow>(/*instantly=*/true).Bind(&offer, &Picture("storm_offer.png"), 3, false);
        RunSeconds(2);
    }

    // The lookup's result is used directly, so the element has to be visible at the time of the
    // call.
    static std::string Shown(std::string_view name) { return VisibleTextWithin(*FindVisibleElement(name)->object); }
    static int Gold() { return Profile().Gold.Value(); }
    static int Ruby() { return Profile().Ruby.Value(); }
};

TEST_F(OfferWindowsTest, TheLaunchOfferShowsTheStorePriceBesideTheStruckOne) {
    OpenOffer("com.torvingames.stormvale.offer.stormcaller", {"ruby_100"});
    EXPECT_EQ(Shown("LaunchOfferWindow/Box/Price/Now"), "$6.99");
    EXPECT_EQ(Shown("LaunchOfferWindow/Box/Price/Was"), "$13.98");
    EXPECT_TRUE(FindVisibleElement("LaunchOfferWindow/Box/Price/Line").has_value());
    EXPECT_EQ(Shown("LaunchOfferWindow/Box/Buy"), "Take it");
}

TEST_F(OfferWindowsTest, ABoughtBundleGrantsEachOfItsKnownItemsAndOpensTheCharacterScreen) {
    const int gold = Gold();
    // The middle id belongs to no item. It must be passed over without stopping the grant, which
    // is why a real item stands behind it.
    OpenOffer("com.torvingames.stormvale.offer.stormcaller", {"gold_500", "no_such_item", "stormcaller"});
    Press("LaunchOfferWindow/Box/Buy");
    Press("DialogConfirm");
    RunSeconds(1);
    EXPECT_EQ(Gold(), gold + 500);
    EXPECT_TRUE(ItemsAccrualController::IsItemAlreadyAvailable("stormcaller"));
    // A bundle of several items leaves this list empty; the single amount in the next test is
    // entered in it.
    EXPECT_TRUE(Profile().OffersPurchased.Value().empty());
    EXPECT_FALSE(UI().IsShown<ILaunchOfferWindow>());
    EXPECT_TRUE(UI().IsActiveScreen<ICharacterScreen>());
}

TEST_F(OfferWindowsTest, ABoughtSingleAmountIsRecordedAndOpensNothingElse) {
    const int ruby = Ruby();
    OpenOffer("com.torvingames.stormvale.offer.treasure", {"ruby_100"});
    Press("LaunchOfferWindow/Box/Buy");
    Press("DialogConfirm");
    RunSeconds(1);
    EXPECT_EQ(Ruby(), ruby + 100);
    // The entry is the id of the item, not the offer's own id, which is "test".
    EXPECT_THAT(Profile().OffersPurchased.Value(), testing::ElementsAre("ruby_100"));
    EXPECT_FALSE(UI().IsShown<ILaunchOfferWindow>());
    EXPECT_FALSE(UI().IsActiveScreen<ICharacterScreen>());
}

TEST_F(OfferWindowsTest, AProductThatTheStoreLacksEndsTheWaitWithAFailure) {
    OpenOffer("com.torvingames.stormvale.offer.gone", {"ruby_100"});
    Press("LaunchOfferWindow/Box/Buy");
    // No DialogConfirm is pressed here: for a product that the store does not know, the message
    // follows the first press.
    EXPECT_THAT(ToLower(Shown("MessageWindow/Box/Message")), testing::HasSubstr("purchase failed"));
    RunSeconds(2.5);
    EXPECT_FALSE(UI().IsShown<IMessageWindow>());
    EXPECT_TRUE(UI().IsShown<ILaunchOfferWindow>());
}

TEST_F(OfferWindowsTest, ABoughtPackCreditsItsAmountsAndOpensItsChest) {
    const int gold = Gold();
    const int ruby = Ruby();
    UI().Show<IStarterPackOfferWindow>(/*instantly=*/true);
    RunSeconds(1);
    // Neither the back key nor the close button, hidden at first, lets the player out at once.
    EXPECT_FALSE(UI().Get<StarterPackOfferWindow>()->Back());
    EXPECT_FALSE(FindVisibleElement("StarterPackOfferWindow/Box/Close").has_value());
    // Now 2.5 seconds after the window was shown, so the close button has to appear between the
    // first and this moment.
    RunSeconds(1.5);
    EXPECT_TRUE(FindVisibleElement("StarterPackOfferWindow/Box/Close").has_value());
    EXPECT_EQ(Shown("StarterPackOfferWindow/Box/Price/Now"), "$3.99");
    // The factor of this pack is 20: 3.99 x 20 = 79.80.
    EXPECT_EQ(Shown("StarterPackOfferWindow/Box/Price/Was"), "$79.80");

    Press("StarterPackOfferWindow/Box/Buy");
    Press("DialogConfirm");
    RunSeconds(1);
    // The chest, opened at once, may pay some more of either.
    EXPECT_GE(Gold(), gold + 400'000);
    EXPECT_GE(Ruby(), ruby + 450);
    EXPECT_TRUE(Profile().offerStarterPackPurchased);
    EXPECT_TRUE(UI().IsShown<IRewardWindow>());
    EXPECT_FALSE(UI().IsShown<IStarterPackOfferWindow>());
}

TEST_F(OfferWindowsTest, PremiumCannotBeLeftBeforeItsDelayAndNamesWhoOpenedIt) {
    UI().Show<IPremiumWindow>(/*instantly=*/true).Bind("quest_screen");
    RunSeconds(1);
    // The name given to Bind is read back from the store object, not from the window.
    EXPECT_EQ(Game::CoreHandle().Store().lastPremiumScreenName, "quest_screen");
    EXPECT_FALSE(UI().Get<PremiumWindow>()->Back());
    EXPECT_FALSE(FindVisibleElement("PremiumWindow/Box/Close").has_value());
    RunSeconds(1.5);
    // Press also proves that the button has appeared, since value() throws for an element that is
    // not visible.
    Press("PremiumWindow/Box/Close");
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<IPremiumWindow>());
}

TEST_F(OfferWindowsTest, TheSocialWindowHasOneButtonALinkHoweverOftenItIsBound) {
    const std::size_t links = Game::Config().imageCacheConfig->allSocialButton.size();
    // With no links configured, the count below would compare 0 with 0 and prove nothing.
    ASSERT_GT(links, 0u);
    ISocialWindow& window = UI().Show<ISocialWindow>(/*instantly=*/true);
    window.Bind(Picture("s_background.png"));
    // Bound a second time on purpose: a Bind that only added buttons would now leave twice as many
    // as there are links.
    window.Bind(Picture("s_background.png"));
    RunSeconds(2);
    const auto buttons = UI().Get<SocialWindow>()->Object().FindAllInDescendants<SocialButtonContainer>();
    EXPECT_EQ(buttons.size(), links);
    // Each icon arrives from the server and takes the place of the loading marker.
    EXPECT_TRUE(RunUntil([] { return !FindVisibleElement("SocialWindow/Box/Links/Loading").has_value(); }, 10));
    Press("SocialWindow/Box/Close");
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<ISocialWindow>());
}

TEST_F(OfferWindowsTest, AnInvitationShowsItsSenderAndWithoutAPartyIdJoinsNothing) {
    IIncomingPartyInviteWindow& window = UI().Show<IIncomingPartyInviteWindow>(/*instantly=*/true);
    // The nickname carries markup to prove that a player's text is shown literally: the tags must
    // come back as characters.
    window.Bind({.friendId = "1234567890123456789", .friendAvatar = "nobody", .friendNickname = "<b>Robin</b>"}, "");
    RunSeconds(1);
    EXPECT_EQ(Shown("IncomingPartyInviteWindow/Box/Sender/Id"), "ID: 1234567890123456789");
    EXPECT_EQ(Shown("IncomingPartyInviteWindow/Box/Sender/Name"), "<b>Robin</b>");
    Press("IncomingPartyInviteWindow/Box/Accept");
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<IIncomingPartyInviteWindow>());
    EXPECT_FALSE(Game::CoreHandle().FriendsSystem().IsPartyActive());
}

} // namespace
} // namespace game
