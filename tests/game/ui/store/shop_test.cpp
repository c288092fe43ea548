/*
 * Checks the shop, first its layout and text helpers as plain functions, then its screens in a
 * launched game. A purchase test opens one tab, sets the balance it needs, presses a tile or calls
 * its purchase handler, and compares the profile with the price and the contents. Gold and ruby
 * prices are taken from the profile at once, while store products wait for a confirmation dialog.
 * A price that the player cannot pay leads to the screen for missing currency and leaves the
 * balance alone. The last tests cover the tile of the active offer and the back button.
 */
#include "game/app/api/config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/monetization_manager.h"
#include "game/meta/api/store.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/rewards/reward_window.h"
#include "game/ui/store/shop/shop_bank.h"
#include "game/ui/store/shop/shop_chests.h"
#include "game/ui/store/shop/shop_get_screen.h"
#include "game/ui/store/shop/shop_offers.h"
#include "game/ui/store/shop/shop_screen.h"
#include "game/ui/store/shop/shop_small_screens.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

TEST(ShopLayout, TheNearestPanelWinsAndATieKeepsTheEarlier) {
    // The left edges of the panels in the order of the tabs. From 0, the second and third are both
    // 100 away, and the second, Chest, wins; from 120 the third is only 20 away.
    const std::vector<float> lefts{-900, -100, 100, 900};
    EXPECT_EQ(NearestShopGroup(lefts, 0), ShopGroup::Chest);
    EXPECT_EQ(NearestShopGroup(lefts, 120), ShopGroup::Gold);
    EXPECT_EQ(NearestShopGroup(lefts, 5000), ShopGroup::Ruby);
    // Without panels there is nothing to choose, and MAX stands for no group.
    EXPECT_EQ(NearestShopGroup({}, 0), ShopGroup::MAX);
}

TEST(ShopLayout, ARowThatFitsItsViewportStaysAtTheStart) {
    // The position is the offset divided by the hidden width: 500 / (2000 - 1000) = 0.5. An offset
    // of 1500 would give 1.5 and is held at 1, one of -10 at 0.
    EXPECT_EQ(ShopScrollPosition(500, 2000, 1000), 0.5f);
    EXPECT_EQ(ShopScrollPosition(1500, 2000, 1000), 1.0f);
    EXPECT_EQ(ShopScrollPosition(-10, 2000, 1000), 0.0f);
    // Content as wide as the viewport leaves a hidden width of 0, and narrower content a negative
    // one. Both have to be answered with 0 instead of a division.
    EXPECT_EQ(ShopScrollPosition(300, 1000, 1000), 0.0f);
    EXPECT_EQ(ShopScrollPosition(300, 800, 1000), 0.0f);
}

TEST(ShopTexts, PricesBenefitsAndPackPayouts) {
    EXPECT_EQ(ShopPriceText(165000), "165000");
    EXPECT_EQ(ShopPriceText(1.5f), "1.5");
    // Single precision: 1 - 0.8 is a little under 0.2.
    EXPECT_EQ(PremiumBenefitPercent(0.8f, /*isDiscount=*/true), 19);
    // The percentage is cut off and not rounded, hence the 19 above. Without the discount flag the
    // value is a multiplier, and 1.5 means 50 percent more.
    EXPECT_EQ(PremiumBenefitPercent(1.5f, /*isDiscount=*/false), 50);
    EXPECT_EQ(ChestPictureIndex(ERarityType::Legendary), 3u);
    // Not every rarity has a picture, so a caller has to be ready for no index at all.
    EXPECT_EQ(ChestPictureIndex(ERarityType::Mythical), std::nullopt);
    EXPECT_EQ(ChestPictureIndex(ERarityType::Unknown), std::nullopt);

    Product product;
    product.payouts.push_back({.subtype = "gold", .quantity = 1000});
    // The second argument is an amount added to the payout, not a percentage: 1000 + 200 = 1200.
    EXPECT_EQ(BankPayoutOf(product, 200).amount, 1200);
    EXPECT_EQ(BankPayoutOf(product, 200).resource, EResourceType::Gold);
    product.payouts.front().subtype = "xp";
    EXPECT_EQ(BankPayoutOf(product, 0).resource, EResourceType::XP);
    product.payouts.front().subtype = "ruby";
    EXPECT_EQ(BankPayoutOf(product, 0).resource, EResourceType::Ruby);
}

class ShopTest : public GameTest {
protected:
    ShopTest() {
        LaunchToLobby();
        RunSeconds(2);
    }

    static ShopScreen& OpenShop(ShopGroup group) {
        ShopScreen& shop = UI().Show<ShopScreen>(/*instantly=*/true);
        // With an empty callback the back button takes the shop's own way, to the main menu.
        shop.Bind(group, {});
        return shop;
    }

    // The path has to be visible and hold at least one T. If it holds several, the last one
    // visited is returned.
    template <typename T>
    static T& Find(std::string_view path) {
        T* found = nullptr;
        FindVisibleElement(path).value().object->ForEach<T>([&](T& each) { found = &each; });
        return *found;
    }

    // A button that cannot be clicked fails the test before its handlers run. ASSERT leaves only
    // this helper, so the test itself goes on with its next line.
    void Press(std::string_view name) {
        RunFrames(5);
        const VisibleElement button = FindVisibleElement(name).value();
        ASSERT_EQ(WhyNotClickable(button), std::nullopt);
        button.object->ForEach<Button>([](Button& found) { found.OnClickEvent(); });
        RunFrames(10);
    }
};

TEST_F(ShopTest, AChestThatCostsTheWholePurseIsBoughtAndOneCoinLessIsNot) {
    OpenShop(ShopGroup::Chest);
    RunSeconds(1);
    // Exactly the price of this chest, so the comparison has to accept a balance equal to the
    // price.
    Profile().Gold.Set(15000);
    Press("ShopScreen/Row/Viewport/Content/Chests/Tiles/Rare/Open");
    // The reward window is the sign of the purchase. The balance would be a poor one, because a
    // chest pays gold of its own.
    EXPECT_TRUE(UI().IsShown<RewardWindow>());
    UI().Get<RewardWindow>()->CloseWindow();
    RunSeconds(1);

    OpenShop(ShopGroup::Chest);
    RunSeconds(1);
    Profile().Gold.Set(14999);
    Press("ShopScreen/Row/Viewport/Content/Chests/Tiles/Rare/Open");
    EXPECT_EQ(Profile().Gold.Value(), 14999);
    ASSERT_TRUE(UI().IsActiveScreen<NotEnoughCurrencyScreen>());
    // The bank button leads to the tab of the chest's own currency.
    Press("NotEnoughCurrencyScreen/Box/Bank");
    ASSERT_TRUE(UI().IsActiveScreen<ShopScreen>());
    EXPECT_EQ(UI().Get<ShopScreen>()->ActiveGroup(), ShopGroup::Gold);
}

TEST_F(ShopTest, APackIsCreditedOnceEvenWhenItsPanelWasHiddenMeanwhile) {
    OpenShop(ShopGroup::Gold);
    RunSeconds(1);
    const int before = Profile().Gold.Value();
    Press("ShopScreen/Row/Viewport/Content/Gold/Tiles/gold_stack/Buy");
    // The player leaves the shop while the store's dialog is still open.
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    // The dialog is not part of the shop's screen, so it can still be confirmed after the main
    // menu has taken over.
    Press("StandInDialogs/Dialog/Box/Buttons/DialogConfirm");
    RunSeconds(1);
    // An exact sum, so a pack credited twice fails as surely as one that was lost with its panel.
    EXPECT_EQ(Profile().Gold.Value(), before + 100000 + 5000);

    // Back in the shop the tile's button answers again.
    OpenShop(ShopGroup::Gold);
    RunSeconds(1);
    EXPECT_EQ(WhyNotClickable(FindVisibleElement("ShopScreen/Row/Viewport/Content/Gold/Tiles/gold_stack/Buy").value()),
              std::nullopt);
}

TEST_F(ShopTest, TheItemScreenNeverChargesTwiceForWhatIsOwned) {
    const ItemConfig& rod = *Game::Config().entityLibary->TryGetItemConfigById("mallet_rod");
    ShopItem entry{.itemName = "Lightning Rod", .itemId = {"mallet_rod"}, .priceType = PriceType::Gold, .price = 30000};
    ScreenBase& shop = OpenShop(ShopGroup::Offers);
    RunSeconds(1);
    // Enough for two purchases at 30000, so a lack of gold cannot be what stops the second. One
    // charge leaves 40000, two would leave 10000.
    Profile().Gold.Set(70000);
    UI().Show<ShopGetScreen>(/*instantly=*/true).Bind(&shop, rod, entry);
    RunSeconds(1);
    UI().Get<ShopGetScreen>()->OnBtnPurchase();
    UI().Get<ShopGetScreen>()->OnBtnPurchase();
    EXPECT_EQ(Profile().Gold.Value(), 40000);
    EXPECT_TRUE(ItemsAccrualController::IsItemAlreadyAvailable("mallet_rod"));
    EXPECT_THAT(Profile().OffersPurchased.Value(), testing::Contains("mallet_rod"));
}

TEST_F(ShopTest, AnItemWithoutAPictureOfItsOwnShowsItsCardWholeBetweenItsNameAndItsPrice) {
    OpenShop(ShopGroup::Offers);
    RunSeconds(1);
    const ItemConfig* farmer = Game::Config().entityLibary->TryGetItemConfigById("farmer");
    // Without a card image the comparisons below would have nothing to tell apart.
    ASSERT_TRUE(farmer && farmer->cardImage);
    const std::string tile = "ShopScreen/Row/Viewport/Content/Offers/Tiles/farmer";
    EXPECT_NE(Find<Image>(tile + "/Frame/Picture").GetSprite(), farmer->cardImage)
        << "a card covering the tile is cut at its top and bottom, under the name";
    const std::optional<VisibleElement> card = FindVisibleElement(tile + "/Frame/Card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->object->Require<Image>().GetSprite(), farmer->cardImage);
    EXPECT_EQ(card->pictureFit, "Contain");
    const Rect name = FindVisibleElement(tile + "/Name").value().rect;
    const Rect price = FindVisibleElement(tile + "/Buy").value().rect;
    const Rect frame = FindVisibleElement(tile + "/Frame").value().rect;
    // The intersection equals the card itself only if no part of it reaches beyond the frame.
    EXPECT_EQ(card->drawn.Intersection(frame), card->drawn) << "within the tile";
    // Here y grows upwards: the card's upper edge may not pass the lower edge of the name, with
    // half a unit allowed for rounding. In the next check the card's centre lies above the upper
    // edge of the price.
    EXPECT_LE(card->drawn.Max().y, name.y + 0.5f) << "clear of the name";
    EXPECT_GT(card->drawn.Center().y, price.Max().y) << "standing on the price";
}

TEST_F(ShopTest, ACurrencyOfferPricedInRubiesIsPaidBeforeItIsCredited) {
    OpenShop(ShopGroup::Offers);
    RunSeconds(1);
    // Borrows the farmer's tile and binds a made-up offer to it, so the test sets its own price.
    // The path stays that of the farmer.
    ShopItemDisplay& tile = Find<ShopItemDisplay>("ShopScreen/Row/Viewport/Content/Offers/Tiles/farmer");
    Profile().Ruby.Set(10);
    tile.Bind({.itemName = "Gold", .itemId = {"gold_500"}, .priceType = PriceType::Ruby, .price = 20}, nullptr, {});
    const int gold = Profile().Gold.Value();
    // 10 rubies against a price of 20: neither may the gold arrive nor the rubies go.
    tile.OnBtnPurchase();
    EXPECT_EQ(Profile().Gold.Value(), gold);
    EXPECT_EQ(Profile().Ruby.Value(), 10);
    EXPECT_TRUE(UI().IsActiveScreen<NotEnoughCurrencyScreen>());

    OpenShop(ShopGroup::Offers);
    RunSeconds(1);
    // Looked up anew, since the shop was left and opened again and its tiles may have been rebuilt
    // since.
    ShopItemDisplay& again = Find<ShopItemDisplay>("ShopScreen/Row/Viewport/Content/Offers/Tiles/farmer");
    Profile().Ruby.Set(30);
    again.Bind({.itemName = "Gold", .itemId = {"gold_500"}, .priceType = PriceType::Ruby, .price = 20}, nullptr, {});
    again.OnBtnPurchase();
    EXPECT_EQ(Profile().Gold.Value(), gold + 500);
    // 30 - 20, the price taken exactly once.
    EXPECT_EQ(Profile().Ruby.Value(), 10);
    EXPECT_THAT(Profile().LaunchOffersCompleted.Value(), testing::Contains("gold_500"));
}

TEST_F(ShopTest, TheActiveOfferHasATileUntilItIsBoughtThereOrSoldOtherwise) {
    // With no battles played, no pack competes for the place and the active offer can have its
    // tile. One battle is enough to change that further down.
    Profile().TotalBattles.Set(0);
    const Offer treasure{.offerId = "beachcomber",
                         .image = "treasure_offer.png",
                         .inApp = "com.torvingames.stormvale.offer.treasure",
                         .mainScreen = "Beachcomber",
                         .itemsIDs = {"gold_60000", "ruby_80"}};
    IMonetizationManager& monetization = Game::CoreHandle().MonetizationManager();
    EXPECT_EQ(ActiveOfferEntry(), std::nullopt);
    monetization.SetActiveOffer(treasure);
    const std::optional<ShopItem> entry = ActiveOfferEntry();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isOffer);
    EXPECT_EQ(entry->priceType, PriceType::InApp);
    EXPECT_EQ(entry->inAppId, treasure.inApp);
    EXPECT_EQ(entry->itemName, "Beachcomber");

    // A pack that may be offered takes the place; a single item that a remote entry sells keeps that one tile.
    Profile().TotalBattles.Set(1);
    EXPECT_EQ(ActiveOfferEntry(), std::nullopt);
    Profile().TotalBattles.Set(0);
    monetization.SetActiveOffer({.offerId = "farmer_offer", .inApp = treasure.inApp, .itemsIDs = {"farmer"}});
    // The farmer already has a tile of its own in the shop, so an offer of that single item adds
    // none.
    EXPECT_EQ(ActiveOfferEntry(), std::nullopt);

    // Bought through its tile, the bundle pays once and is gone from the tab.
    monetization.SetActiveOffer(treasure);
    OpenShop(ShopGroup::Offers);
    RunSeconds(1);
    const int gold = Profile().Gold.Value();
    const int ruby = Profile().Ruby.Value();
    // The tile of a bundle goes by its first item, gold_60000, and not by the offer's id.
    Press("ShopScreen/Row/Viewport/Content/Offers/Tiles/gold_60000/Buy");
    Press("StandInDialogs/Dialog/Box/Buttons/DialogConfirm");
    RunSeconds(1);
    EXPECT_EQ(Profile().Gold.Value(), gold + 60000);
    EXPECT_EQ(Profile().Ruby.Value(), ruby + 80);
    // The finished offer is recorded under its own id, and from then on ActiveOfferEntry has
    // nothing more to return.
    EXPECT_THAT(Profile().LaunchOffersCompleted.Value(), testing::Contains("beachcomber"));
    EXPECT_EQ(ActiveOfferEntry(), std::nullopt);
    OpenShop(ShopGroup::Offers);
    RunSeconds(1);
    EXPECT_FALSE(FindVisibleElement("ShopScreen/Row/Viewport/Content/Offers/Tiles/gold_60000"));
}

TEST_F(ShopTest, TheShopsBackRunsTheCallersWayBackUntilItIsReplaced) {
    int backs = 0;
    ShopScreen& shop = UI().Show<ShopScreen>(/*instantly=*/true);
    // The callback only counts and opens no other screen, so a shop that is still active after two
    // presses shows that its own way back was not taken as well.
    shop.Bind(ShopGroup::Ruby, [&] { ++backs; });
    RunSeconds(1);
    shop.OnBtnBack();
    shop.OnBtnBack();
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(UI().IsActiveScreen<ShopScreen>());
    // Binding the open shop again replaces the callback. The count has to stay at 2, and the shop
    // now leaves for the main menu.
    shop.Bind(ShopGroup::Ruby, {});
    shop.OnBtnBack();
    RunSeconds(1);
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(UI().IsActiveScreen<IMainMenuScreen>());
}

} // namespace
} // namespace game
