/*
 * Checks which rewards the reward window brings into the profile, when it does so, and how its
 * presentation moves on until the window closes. Chests and lists are credited in the call that
 * starts them, a prize from the lucky wheel waits until it is collected, and a purchased item is
 * only shown. The tests therefore read the balances before the call, let the presentation play,
 * close the window and read them again. A model preview holds the presentation up until it is
 * closed, which is why longer waits go through Present. Skins and sound names are checked through
 * static functions, without opening the window.
 */
#include "game/app/api/config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/ads_module.h"
#include "game/meta/api/cards_system.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/rewards/reward_window.h"
#include "platform/input/input_injector.h"

namespace game {
namespace {

// The static helpers look up the window, its manager and the profile at each call. A number kept
// in a local variable is therefore a snapshot that later readings can be compared with.
class RewardWindowTest : public GameTest {
protected:
    RewardWindowTest() {
        LaunchToLobby();
        RunSeconds(2);
    }

    static RewardWindow& Open() { return UI().Show<RewardWindow>(/*instantly=*/true); }
    static RewardManager& Manager() { return UI().Get<RewardWindow>()->Manager(); }
    static bool IsOpen() { return UI().IsShown<RewardWindow>(); }
    static int Gold() { return Profile().Gold.Value(); }
    static int Ruby() { return Profile().Ruby.Value(); }
    static int Cards(const ItemConfig& item) { return Game::CoreHandle().CardsSystem().GetCount(item.entityId); }
    // The id has to exist in the entity library, because the lookup's result is dereferenced at
    // once.
    static const ItemConfig& Item(std::string_view id) {
        return *Game::Config().entityLibary->TryGetItemConfigById(id);
    }

    static LootBoxRewardData Currency(int gold, int ruby) {
        LootBoxRewardData reward;
        reward.gold = gold;
        reward.ruby = ruby;
        return reward;
    }
    // The reward stores a pointer to the item, so the item must outlive it. The held and target
    // counts are taken from the caller and not from the profile, which lets a test present a
    // nearly complete item whatever the player really has.
    static LootBoxRewardData CardsOf(const ItemConfig& item, int amount, int held, int target) {
        LootBoxRewardData reward;
        reward.entitiesCards.push_back({.rarity = item.rarity,
                                        .item = &item,
                                        .amount = amount,
                                        .currCardsCount = held,
                                        .targetCardsCount = target});
        return reward;
    }

    /// Plays a presentation on, closing every model preview it stops on, and answers how many there were.
    int Present(double seconds) {
        int previews = 0;
        // Time passes in steps of a tenth of a second because a preview can come up at any point
        // and nothing follows until it is closed. The loop ends early once the window is gone.
        for (double left = seconds; left > 0 && IsOpen(); left -= 0.1) {
            RunSeconds(0.1);
            // The window may have closed during the step, so it is asked for again before its
            // preview is touched. The preview counts as shown only when both its own object and
            // its Root are active.
            if (IsOpen() && Manager().RewardPreview().Object().IsActiveSelf() && IsRootShown()) {
                ++previews;
                Manager().RewardPreview().OnBtnClose();
            }
        }
        return previews;
    }
    // Walks the objects of the preview for the one named Root. Without such an object the answer
    // is false; if there were several, the last one visited would decide.
    static bool IsRootShown() {
        bool shown = false;
        Manager().RewardPreview().Object().ForEachObject([&](GameObject& object) {
            if (object.Name() == "Root")
                shown = object.IsActiveSelf();
        });
        return shown;
    }
};

TEST_F(RewardWindowTest, AChestIsCreditedOnceBeforeItOpensAndTheSummaryAddsUpToIt) {
    // Both chests are opened in the same game, so the second pass also shows that the summary
    // starts afresh: gold left over from the first chest would make the cached value too high.
    for (ERarityType rarity : {ERarityType::Common, ERarityType::Legendary}) {
        const int gold = Gold();
        const int ruby = Ruby();
        Open().RewardManager().OpenChestQueue(rarity);
        // Credited in the call itself, so a chest cut short still pays.
        const int creditedGold = Gold() - gold;
        const int creditedRuby = Ruby() - ruby;
        // Only gold has to be above zero. The ruby amount is compared with the summary further
        // down but may be nothing.
        EXPECT_GT(creditedGold, 0);
        Present(90);
        const RewardColumnsVisualizationManager& columns = Manager().GetRewardColumnsVisualizationManager();
        EXPECT_EQ(columns.CachedGoldValue(), creditedGold) << EnumName(rarity);
        EXPECT_EQ(columns.CachedRubyValue(), creditedRuby) << EnumName(rarity);
        EXPECT_EQ(Gold() - gold, creditedGold) << "the presentation pays nothing more";
        UI().Get<RewardWindow>()->OnButtonClose();
        RunSeconds(1);
        EXPECT_FALSE(IsOpen());
        // Read once more after the window has closed, because closing must not pay the chest a
        // second time.
        EXPECT_EQ(Gold() - gold, creditedGold);
    }
}

TEST_F(RewardWindowTest, AChestJoltsAsItBurstsOpenAndComesToRestWhereItStood) {
    Open().RewardManager().OpenChestQueue(ERarityType::Epic);
    // The path names the rarity, so it has to match the chest opened above.
    GameObject& chest = *UI().ComponentOf<IRewardWindow>().Object().FindChild("Manager/Chest/Box/Epic/Sprite");
    // Taken before any frame has run, so this is the position from which the shake starts.
    const Vector3 rest = chest.LocalPosition();
    bool moved = false;
    // Looks at the sprite after each of about 150 single frames. A check at the end alone would
    // miss the jolt, since the sprite is back in its place by then.
    for (double left = 2.5; left > 0; left -= 1.0 / 60) {
        RunFrame();
        moved = moved || chest.LocalPosition() != rest;
    }
    EXPECT_TRUE(moved) << "the chest shakes when it opens";
    // The comparison is exact: a shake that only came near its starting point would leave the
    // sprite a little further off with each chest.
    EXPECT_EQ(chest.LocalPosition(), rest);
}

TEST_F(RewardWindowTest, AListIsCreditedAtOnceAndEachCloseShowsTheNext) {
    const int gold = Gold();
    const std::vector rewards{Currency(100, 0), Currency(200, 3), Currency(0, 7)};
    RewardWindow& window = Open();
    window.RewardManager().ShowRewards(rewards);
    // 100 + 200 + 0, all of it credited before the first reward has been presented.
    EXPECT_EQ(Gold() - gold, 300);
    for (int shown = 0; shown < 3; ++shown) {
        Present(10);
        ASSERT_TRUE(IsOpen()) << shown;
        // Pending are the rewards behind the one on show: true at the first and second of the
        // three, false at the last.
        EXPECT_EQ(window.RewardManager().HasPendingRewards(), shown < 2);
        // The same call moves on to the next reward while one is pending and closes the window
        // after the last.
        window.OnButtonClose();
    }
    RunSeconds(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Gold() - gold, 300);
}

TEST_F(RewardWindowTest, AWindowHiddenInTheMiddleOfAListPresentsTheNextListAgain) {
    RewardWindow& window = Open();
    window.RewardManager().ShowRewards(std::vector{Currency(100, 0), Currency(100, 0)});
    RunSeconds(1);
    // Hides the window outright, where OnButtonClose would have gone on to the second reward. What
    // was still waiting has to be dropped with it.
    window.CloseWindow();
    RunSeconds(1);
    EXPECT_FALSE(window.RewardManager().HasPendingRewards());

    Open().RewardManager().ShowRewards(std::vector{Currency(50, 0)});
    // Nothing left from the interrupted list may keep the new one from starting.
    EXPECT_TRUE(Manager().IsPresentingQueue());
    Present(6);
    // The reference from the first opening still serves, because the second one shows the same
    // window again.
    window.OnButtonClose();
    RunSeconds(1);
    EXPECT_FALSE(IsOpen());
}

TEST_F(RewardWindowTest, SingleRewardsAreCreditedExactlyOnce) {
    const ItemConfig& item = Item("farmer");
    const int gold = Gold();
    const int ruby = Ruby();
    const int cards = Cards(item);

    Open().RewardManager().ShowSingleGold(Currency(250, 0));
    Present(3);
    UI().Get<RewardWindow>()->OnButtonClose();
    // Opened again with no frame in between, so a reward must be neither lost nor repeated when
    // one closing and the next opening fall together.
    Open().RewardManager().ShowSingleRuby(Currency(0, 12));
    Present(3);
    UI().Get<RewardWindow>()->OnButtonClose();
    Open().RewardManager().ShowSingleCard(CardsOf(item, 4, cards, 100));
    Present(8);
    UI().Get<RewardWindow>()->OnButtonClose();
    RunSeconds(1);

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Gold() - gold, 250);
    EXPECT_EQ(Ruby() - ruby, 12);
    EXPECT_EQ(Cards(item) - cards, 4);
}

TEST_F(RewardWindowTest, TheWheelsPrizeIsCreditedOnlyWhenCollectedAndOnlyOnce) {
    const int gold = Gold();
    // The prize is collected first with the window's close button and then with the control of the
    // amount itself. Each round adds 500, which makes 1000 in the end.
    for (const bool byAmountsOwnControl : {false, true}) {
        RewardWindow& window = Open();
        window.SetShowFromLuckyWheel().RewardManager().ShowSingleRewardFromLuckyWheel(Currency(500, 0));
        Present(2);
        // Before collecting, the first round has paid nothing, and the second still sees only the
        // 500 of the first.
        EXPECT_EQ(Gold() - gold, byAmountsOwnControl ? 500 : 0) << "held until collected";
        if (byAmountsOwnControl)
            Manager().Object().FindInDescendants<CurrencyVisualizationManager>()->OnBtnClose();
        else
            window.OnButtonClose();
        // The prize has been collected by now, so this further close must not pay it again.
        window.OnButtonClose();
        RunSeconds(1);
        EXPECT_FALSE(IsOpen());
    }
    EXPECT_EQ(Gold() - gold, 1000);
}

TEST_F(RewardWindowTest, TryingAgainAfterAWatchedAdvertisementForfeitsThePrizeAndReturnsToTheWheel) {
    const int gold = Gold();
    RewardWindow& window = Open();
    window.SetShowFromLuckyWheel().RewardManager().ShowSingleRewardFromLuckyWheel(Currency(500, 0));
    RunSeconds(1);
    IRewarded& rewarded = Game::CoreHandle().Ads().Rewarded();
    // An advertisement has to load before it can be shown, so the game runs until one is ready,
    // for up to 30 seconds.
    ASSERT_TRUE(RunUntil([&] { return rewarded.IsReadyToShow(); }, 30));
    window.OnBtnShowAds();
    // A double tap with no frame in between, which must end in the same way as a single one.
    window.OnBtnShowAds();
    ASSERT_TRUE(RunUntil([] { return !UI().IsShown<RewardWindow>(); }, 60));
    RunFrames(2);
    // The wheel's screen may already be active or still be on its way, so a pending screen counts
    // too.
    EXPECT_TRUE(UI().IsActiveScreen<ILuckyWheelScreen>() || UI().PendingScreen() != nullptr);
    EXPECT_EQ(Gold(), gold);
    // A later opening is in the normal mode and pays nothing of the forfeited prize.
    Open().OnButtonClose();
    RunSeconds(1);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(RewardWindowTest, APurchasedItemIsPresentedWithoutBeingCreditedAndItsModelClosesTheWindow) {
    const ItemConfig& item = Item("knight");
    const int cards = Cards(item);
    const int gold = Gold();
    // Goes to the window itself and not to its RewardManager: the item was granted elsewhere, and
    // this call must leave cards and gold as they are.
    Open().OnShowPurchasedItem(item);
    RunSeconds(2);
    ASSERT_TRUE(IsRootShown());
    EXPECT_TRUE(Manager().RewardPreview().IsPreloaded(item));
    // No OnButtonClose follows, because closing the model has to be enough to close the window.
    Manager().RewardPreview().OnBtnClose();
    RunSeconds(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Cards(item), cards);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(RewardWindowTest, AChestCardThatCompletesItsItemWaitsOnItsModelAndUseEquipsIt) {
    const ItemConfig& item = Item("knight");
    RewardWindow& window = Open();
    // 95 held and 10 more make 105, past the target of 100, so this card completes its item.
    window.RewardManager().ShowRewards(std::vector{CardsOf(item, 10, 95, 100)});
    // Other cards advance by themselves after 4.4 s; this one holds on its model.
    RunSeconds(15);
    ASSERT_TRUE(IsRootShown());
    // Makes sure that the knight is not in use yet; otherwise the check after OnBtnUse would prove
    // nothing.
    EXPECT_EQ(Profile().CurrentCharacterId.Value() == item.entityId, false);
    Manager().RewardPreview().OnBtnUse();
    RunSeconds(1);
    EXPECT_EQ(Profile().CurrentCharacterId.Value(), item.entityId);
    EXPECT_FALSE(IsOpen()) << "a queued reward's model closes the whole window";
}

TEST_F(RewardWindowTest, TheAdvertisementCardIsCreditedOnceWhenItsAdvertisementIsWatched) {
    const int gold = Gold();
    Open().RewardManager().OpenChestQueue(ERarityType::Common);
    // The chest's own gold, kept apart so that it can be subtracted from the total when the
    // advertisement's share is worked out.
    const int chestGold = Gold() - gold;
    Present(90);
    ASSERT_TRUE(IsOpen());
    // One count for each entity in the order of AllEntities. The loop after the advertisement
    // walks the same order, so counts[i] belongs to the same item.
    std::vector<int> counts;
    for (const ItemConfig* item : Game::Config().entityLibary->AllEntities())
        counts.push_back(Cards(*item));
    RewardColumnsVisualizationManager& columns = Manager().GetRewardColumnsVisualizationManager();
    columns.OnBtnGetAdRewardCard();
    columns.OnBtnGetAdRewardCard();
    // The holder disappears once the card has been taken, which is the sign to go on.
    ASSERT_TRUE(RunUntil([&] { return !columns.IsHolderShown(); }, 60));
    Present(30);
    int added = 0;
    std::size_t i = 0;
    for (const ItemConfig* item : Game::Config().entityLibary->AllEntities())
        added += Cards(*item) - counts[i++];
    const int adGold = Gold() - gold - chestGold;
    // The card may hold gold or cards of some item, so a gain in either is enough.
    EXPECT_TRUE(added > 0 || adGold > 0) << "the card was paid";
    // A second call has nothing left to pay.
    const int before = Gold();
    // Calls the manager directly, past the button, so the manager itself has to know that the card
    // was paid.
    Manager().GetAdRewardCard();
    RunSeconds(1);
    EXPECT_EQ(Gold(), before);
}

TEST_F(RewardWindowTest, TheBackKeyNeverClosesIt) {
    Open().RewardManager().ShowSingleGold(Currency(10, 0));
    RunSeconds(1);
    // Sent as a key press through the input system, so the whole way from the key to the window is
    // tested.
    InputInjector().Tap(Key::Escape);
    RunSeconds(1);
    EXPECT_TRUE(IsOpen());
}

TEST_F(RewardWindowTest, TheSpeedUpHalvesOnlyTheWaitThatIsRunning) {
    // Gold and ruby together give two steps, so there is one after the wait that is sped up.
    Open().RewardManager().ShowRewards(std::vector{Currency(100, 5)});
    RunSeconds(0.5);
    Manager().OnTapTimeScaleBoost();
    EXPECT_EQ(Time::Scale(), 2);
    // The gold wait of 3.9 s ends early; the ruby step runs at normal speed again.
    RunSeconds(2);
    // After 0.5 s, 3.4 s of the 3.9 s are left. At double speed they take 1.7 s, so the wait is
    // over at 2.2 s, before the 2.5 s reached here.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Manager().IsSpeedUpActive());
}

TEST_F(RewardWindowTest, AStickerHasNoModelAndAnEmotionIsDancedByTheCharacterInUse) {
    RewardPreviewLoader& preview = Open().Manager().RewardPreview();
    const ItemConfig* firstSticker = nullptr;
    const ItemConfig* firstEmotion = nullptr;
    for (const ItemConfig* item : Game::Config().entityLibary->AllEntities()) {
        if (!firstSticker && item->entityCategory == EEntityCategory::Sticker)
            firstSticker = item;
        if (!firstEmotion && item->entityCategory == EEntityCategory::Emotion)
            firstEmotion = item;
    }
    ASSERT_TRUE(firstSticker && firstEmotion);
    // Set explicitly so that the test knows whose model has to be loaded for the emotion.
    Profile().CurrentCharacterId.Set("farmer");
    const std::vector<const ItemConfig*> items{firstSticker, firstEmotion};
    preview.RestartPreloading(items);
    RunSeconds(1);
    EXPECT_FALSE(preview.IsPreloaded(*firstSticker));
    EXPECT_FALSE(preview.IsPreloaded(*firstEmotion));
    // The emotion has no model under its own id. What gets loaded in its place is the character
    // that performs it.
    EXPECT_TRUE(preview.IsPreloaded(Item("farmer")));
}

TEST_F(RewardWindowTest, UsingASkinEquipsItOnlyOnAWeaponThePlayerHolds) {
    WeaponsData held;
    held.weapons.push_back({.weaponId = "rifle", .currentSkinId = "rifle"});
    Profile().WeaponsData.Set(held);
    // The player holds only the rifle, so a skin for another weapon must neither add that weapon
    // nor change the one held.
    RewardPreviewLoader::UseWeaponSkin(Item("smg_neon"));
    EXPECT_EQ(Profile().WeaponsData.Value().weapons.size(), 1u);
    EXPECT_EQ(Profile().WeaponsData.Value().weapons.front().currentSkinId, "rifle");
    RewardPreviewLoader::UseWeaponSkin(Item("rifle_gilded"));
    EXPECT_EQ(Profile().WeaponsData.Value().weapons.front().currentSkinId, "rifle_gilded");
}

TEST(RewardSounds, FollowTheRarityAndTheNumberOfCards) {
    struct Case {
        bool isFull;
        int amount;
        ERarityType rarity;
        std::string_view sound;
    };
    // Until an item is full, the sound is the same for each rarity tried and only the amount
    // counts: _short for one card, _long for 2 or 3. A full item brings its rarity into the name,
    // as with Rare and Legendary.
    for (const Case& c : {Case{false, 2, ERarityType::Common, "ShowCard_long"},
                          Case{false, 1, ERarityType::Legendary, "ShowCard_short"},
                          Case{true, 1, ERarityType::Rare, "ShowCardRareFull_short"},
                          Case{true, 3, ERarityType::Legendary, "ShowCardLegendaryFull_long"},
                          Case{true, 1, ERarityType::Common, ""}, Case{true, 5, ERarityType::Mythical, ""}})
        EXPECT_EQ(CardVisualizationManager::CardSoundName(c.isFull, c.amount, c.rarity), c.sound);
    // Common and Mythical share the sound of Rare, while Epic has its own.
    EXPECT_EQ(RewardManager::GetSoundByRarity(ERarityType::Common), "PurchasedRare");
    EXPECT_EQ(RewardManager::GetSoundByRarity(ERarityType::Mythical), "PurchasedRare");
    EXPECT_EQ(RewardManager::GetSoundByRarity(ERarityType::Epic), "PurchasedEpic");
}

} // namespace
} // namespace game
