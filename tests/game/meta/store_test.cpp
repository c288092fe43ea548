/*
 * Checks what the player gets for purchases, restores and advertisements, and which offers,
 * pictures and prices are shown. A request goes to the store or the ads module, m_dialogs supplies
 * the player's answer, and Settle lets the result arrive before the profile is read. A purchase is
 * tied to a buyer object, and its handler pays only while that buyer lives. Calling Play again
 * restarts the game on the same saved data, which is how the tests find out what outlasts a quit.
 */
#include "game/meta/api/store.h"

#include "game/meta/api/ads_module.h"
#include "game/meta/api/image_cache.h"
#include "game/meta/api/monetization_manager.h"
#include "game/meta/api/offers_system.h"
#include "game/support/player_test.h"
#include "platform/device/folders.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

using testing::ElementsAre;

constexpr int k_packGold = 400'000;

class StoreTest : public PlayerTest {
protected:
    StoreTest() { Play(); }

    // The handler pays out the pack first and only then answers Complete. The buyer is passed by
    // reference, so its lifetime decides whether the handler still runs when the answer comes.
    static void OrderPack(const Tracked& buyer) {
        Hub().Store().Purchase(*Hub().Store().FindProduct(IStore::k_purchaseIdStarterPack), buyer, [](const Product&) {
            Hub().OffersSystem().BuyStarterPackOffer();
            return PurchaseProcessingResult::Complete;
        });
    }

    void BuyPack() {
        OrderPack(*this);
        Settle();
    }

    void Restore() {
        Hub().Store().RestorePurchases();
        Settle();
    }
};

TEST_F(StoreTest, APackPaysOnceHoweverOftenItIsPressedOrRestored) {
    Profile().TotalBattles.Set(1);
    EXPECT_TRUE(Hub().OffersSystem().CanShowStarterPackOffer());
    // Not settled, so the order inside BuyPack comes while this one is still under way.
    OrderPack(*this);
    BuyPack();
    EXPECT_EQ(Profile().Gold.Value(), k_packGold);
    // Reads the saved session apart from the live profile, so the gold must already have been
    // written.
    EXPECT_EQ(GameData::LoadSession()->UserProfile.Gold.Value(), k_packGold) << "it is on disk before any quit";
    // Another order, a restore, a restart and a second restore must all leave 400,000; one payment
    // too many would make it 800,000.
    BuyPack();
    Restore();
    Play();
    Restore();
    EXPECT_EQ(Profile().Gold.Value(), k_packGold);
    EXPECT_TRUE(Profile().NoAdsPurchased.Value());
    EXPECT_FALSE(Hub().OffersSystem().CanShowStarterPackOffer());
}

TEST_F(StoreTest, ACancelledPurchasePaysNothing) {
    m_dialogs->confirmsPurchases = false;
    int failures = 0;
    Hub().Store().OnPurchaseFailedEvent.Add(this, [&] { ++failures; });
    BuyPack();
    // A cancelled purchase must leave nothing behind that a restore could pay out.
    Restore();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Profile().Gold.Value(), 0);
    EXPECT_FALSE(Profile().NoAdsPurchased.Value());
}

TEST_F(StoreTest, AnInterruptedPurchaseIsHandedToTheNextBuyerFreeOfCharge) {
    // The temporary buyer is gone at the end of this statement, before Settle brings the answer.
    // The dialog is confirmed, but nobody is left to receive the pack.
    OrderPack(Tracked());
    Settle();
    EXPECT_EQ(m_dialogs->purchaseDialogs, 1);
    Play();
    Restore();
    // Restoring does not pay the pack, which waits for a buyer with a handler.
    EXPECT_EQ(Profile().Gold.Value(), 0);
    BuyPack();
    EXPECT_EQ(Profile().Gold.Value(), k_packGold);
    // Play has begun the count afresh, so 0 means that the second order showed no dialog.
    EXPECT_EQ(m_dialogs->purchaseDialogs, 0);
}

TEST_F(StoreTest, PremiumNeedsNoBuyerAndIsRestored) {
    // The buyer is gone at once and the handler is empty, so the store itself has to grant
    // premium.
    Hub().Store().Purchase(*Hub().Store().FindProduct(IStore::k_purchaseIdPremium), Tracked(), {});
    Settle();
    EXPECT_TRUE(Profile().PremiumPurchased.Value());
    // Taken away by hand, so that only the restore can bring it back.
    Profile().PremiumPurchased.Set(false);
    Restore();
    EXPECT_TRUE(Profile().PremiumPurchased.Value());
}

TEST_F(StoreTest, ReceiptsThatCannotBeReadFailTheInitialisationWithoutHanging) {
    // Written before the restart, so that the store meets the broken file as it initialises.
    WriteFileAtomically(Service<Folders>().Data() / "receipts.json", "{broken");
    Play();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Store: initialize failed!")));
    EXPECT_FALSE(Hub().Store().IsInitialized.Value());
}

TEST_F(StoreTest, EveryPackOfTheBankIsInTheCatalogue) {
    const StoreProductsConfig& bank = *Game::Config().storeProductsConfig;
    for (const auto& packs : {bank.goldBankProducts, bank.rubyBankProducts})
        for (const ProductAdditionalData& pack : packs)
            EXPECT_TRUE(Hub().Store().FindProduct(pack.productId)) << pack.productId;
}

TEST_F(StoreTest, OnlyAFinishedAdvertisementIsRewardedAndEachOneAnswers) {
    std::vector<bool> answers;
    IRewarded& rewarded = Hub().Ads().Rewarded();
    rewarded.OnShowedEvent.Add(this, [&](bool isEarned) { answers.push_back(isEarned); });
    for (const AdOutcome outcome : {AdOutcome::ClosedEarly, AdOutcome::Finished, AdOutcome::Failed}) {
        m_dialogs->adOutcome = outcome;
        EXPECT_TRUE(rewarded.TryShow("common_chest"));
        // Refused while the first is showing, and without an answer of its own: six calls give
        // three answers.
        EXPECT_FALSE(rewarded.TryShow("common_chest"));
        Settle();
    }
    EXPECT_THAT(answers, ElementsAre(false, true, false));
}

TEST_F(StoreTest, AWatchedAdvertisementPaysItsOwnerOnceAndOnlyWhenFinished) {
    IRewarded& rewarded = Hub().Ads().Rewarded();
    int paid = 0;
    for (const AdOutcome outcome : {AdOutcome::ClosedEarly, AdOutcome::Finished, AdOutcome::Failed}) {
        m_dialogs->adOutcome = outcome;
        EXPECT_TRUE(rewarded.Watch(*this, "common_chest", [&] { ++paid; }));
        // Adds 100 and not 1, so a payment from the refused call would stand out in the sum.
        EXPECT_FALSE(rewarded.Watch(*this, "common_chest", [&] { paid += 100; })) << "none is ready while one shows";
        Settle();
        // Checked after unpaid outcomes too: a wait left over from ClosedEarly would be paid by
        // the Finished that follows.
        EXPECT_FALSE(rewarded.OnShowedEvent.HasHandlers()) << "each answer takes its wait away";
    }
    EXPECT_EQ(paid, 1);

    // A wait given up by its owner pays nothing.
    m_dialogs->adOutcome = AdOutcome::Finished;
    EXPECT_TRUE(rewarded.Watch(*this, "common_chest", [&] { ++paid; }));
    // Watch keeps its wait on the event under the owner, so removing the owner's handlers gives it
    // up, though the advertisement still finishes.
    rewarded.OnShowedEvent.RemoveAll(this);
    Settle();
    EXPECT_EQ(paid, 1);
}

TEST_F(StoreTest, InterstitialsKeepTheirIntervalAcrossARestart) {
    EXPECT_TRUE(Hub().Ads().Interstitial().TryShow());
    // Refused 50 seconds after the last one and allowed at 60, with a restart between, so the time
    // of the last one must have been saved.
    Pass(50 * k_ticksPerSecond);
    Play();
    EXPECT_FALSE(Hub().Ads().Interstitial().TryShow());
    Pass(10 * k_ticksPerSecond);
    EXPECT_TRUE(Hub().Ads().Interstitial().TryShow());
}

TEST_F(StoreTest, LaunchOffersGoByCountOwnershipAndDate) {
    Hub().Session().RemoteConfig().launchOffers = ParseJson(R"({"offers": [
        {"offerId": "owned", "launchCount": 1, "itemsIDs": ["scout", "gold_5"]},
        {"offerId": "once", "launchCount": 2, "oto": true, "itemsIDs": ["fox"]},
        {"offerId": "over", "launchCount": 4, "endDate": 1, "reserveOffer": true, "itemsIDs": ["gold_5", "scout"]}]})");
    IMonetizationManager& manager = Hub().MonetizationManager();
    std::vector<std::string> shown;
    for (int launch = 1; launch <= 4; ++launch) {
        // Stands for a new launch. While the flag is set the check offers nothing, as the second
        // call in each round shows.
        Profile().CheckedOffers.Set(false);
        shown.push_back(manager.CheckLaunchOffers().value_or(Offer()).offerId);
        EXPECT_FALSE(manager.CheckLaunchOffers());
    }
    // Launch 1 holds back an offer of things already owned, launch 2 shows "once", launch 3 has
    // none, and at launch 4 the end date has passed. That last one is a reserve offer, so it still
    // becomes the active one.
    EXPECT_THAT(shown, ElementsAre("", "once", "", ""));
    EXPECT_EQ(manager.GetActiveOffer()->offerId, "over");
}

TEST_F(StoreTest, PicturesAreCachedMendedAndConfinedToTheirFolder) {
    // Waits for either outcome, so a picture that cannot be had returns false and does not run out
    // the time.
    const auto load = [&](std::string_view name) {
        const ImageCache::HandlerLoader& loader = ImageCache::Instance().GetImage(name);
        EXPECT_TRUE(RunUntil([&] { return loader.loadedSprite || loader.failedToLoad; }));
        return loader.loadedSprite != nullptr;
    };
    WriteFileAtomically(Service<Folders>().Data() / "ImageCache" / "storm_offer.png", "no picture");
    WriteFileAtomically(Service<Folders>().Data() / "precious.png", "no picture");
    EXPECT_FALSE(load("missing.png"));
    // The name leads out of the cache folder to a real file. It must be neither loaded nor deleted
    // as a broken cache entry.
    EXPECT_FALSE(load("../precious.png"));
    EXPECT_TRUE(exists(Service<Folders>().Data() / "precious.png"));
    // The cached file is unreadable, so it has to be fetched again and replaced. After the restart
    // the server is out of reach, and only the mended file can supply the picture.
    EXPECT_TRUE(load("storm_offer.png"));
    Play();
    Server().SetReachable(false);
    EXPECT_TRUE(load("storm_offer.png"));
}

// At real time the frames go on while a picture is decoded; a stepped run has it at once, at the same frame every time.
TEST_F(StoreTest, APictureComesAtOnceWhenSteppedAndAFewFramesLaterAtRealTime) {
    const std::string picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                                R"(<rect width="64" height="32" fill="#ffd52e"/></svg>)";
    for (const std::string_view name : {"stepped.svg", "real_time.svg"})
        WriteFileAtomically(Service<Folders>().Data() / "ImageCache" / name, picture);
    Settle();
    // No frame runs between the request and this check.
    EXPECT_NE(ImageCache::Instance().GetImage("stepped.svg").loadedSprite, nullptr);

    GetClock().isRealTime = true;
    // A second name, because the first picture is already loaded and would be there at once in any
    // mode.
    const ImageCache::HandlerLoader& loader = ImageCache::Instance().GetImage("real_time.svg");
    EXPECT_TRUE(RunUntil([&] { return loader.loadedSprite != nullptr; }));
    EXPECT_EQ(loader.loadedSprite->Size(), Vector2(64, 32));
}

TEST(FakePrice, KeepsTheLayoutOfTheRealOne) {
    // The number is replaced within the text of the real price: 0.99 * 20 keeps two decimals and
    // the sign in front, and 1299 * 2000 keeps the grouping. The dot after JPY is no decimal
    // point, and a text without a number gives way to the bare value.
    EXPECT_EQ(FormatFakePrice("$0.99", CalculateFakePrice(0.99, 20)), "$19.80");
    EXPECT_EQ(FormatFakePrice("1,299.00 EUR", CalculateFakePrice(1299, 2000)), "2,598,000.00 EUR");
    EXPECT_EQ(FormatFakePrice("120 JPY.", 2400), "2400 JPY.");
    EXPECT_EQ(FormatFakePrice("free", 19.8), "19.8");
}

} // namespace
} // namespace game
