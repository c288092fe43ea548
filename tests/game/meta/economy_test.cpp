/*
 * Checks that chests, calendar rewards and purchases neither create nor lose anything. The fixture
 * starts a game, and the tests roll bundles from the loot settings, apply them to the profile and
 * compare gold, rubies and cards with what the bundles promised. Rolling alone credits nothing;
 * Apply does. The odds are checked over many rolls, the bookkeeping after each one.
 */
#include "game/meta/api/cards_system.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/api/lucky_wheel.h"
#include "game/support/player_test.h"

namespace game {
namespace {

using namespace ItemsAccrualController;

class EconomyTest : public PlayerTest {
protected:
    EconomyTest() { Play(); }

    static const LootBoxRewardSettings& Chest(ERarityType rarity) {
        return Game::Config().lootBoxesConfig->TryGetByRarity(rarity)->reward;
    }

    // Counts the cards still held; those converted to gold show up only in the gold.
    static int CardsHeld() {
        int held = 0;
        for (const ItemCardData& card : Profile().ActiveCards.Value().cards)
            held += card.count;
        return held;
    }
};

TEST_F(EconomyTest, TenThousandChestsKeepToTheirTable) {
    constexpr int k_rolls = 10'000;
    Profile().Exp.Set(1e6f);
    const LootBoxRewardSettings& chest = Chest(ERarityType::Epic);
    std::map<ERarityType, double> packs;
    double gold = 0;
    double withRuby = 0;
    for (int roll = 0; roll < k_rolls; ++roll) {
        // The bundle is never applied, so each roll meets the same profile.
        const LootBoxRewardData bundle = *chest.TryGetRewardData();
        ASSERT_TRUE(bundle.gold >= chest.gold && bundle.gold <= chest.MaxGold() && bundle.ruby <= chest.MaxRuby());
        gold += bundle.gold;
        withRuby += bundle.ruby > 0;
        // A pack converted to gold adds nothing, so conversions would show as a share that is too
        // low.
        for (const CardReward& line : bundle.entitiesCards)
            packs[line.rarity] += line.convertedGold == 0;
    }
    EXPECT_NEAR(gold / k_rolls, (chest.gold + chest.MaxGold()) / 2, 100);
    // The standard error of a share over 10,000 rolls is at most 0.005, so the tolerance leaves
    // room for four of them.
    EXPECT_NEAR(withRuby / k_rolls, chest.chanceRuby, 0.02);
    // The chance is meant for each pack, hence the division by all packs rolled and not by chests.
    for (const LootBoxPieceReward& pack : chest.packsPieces)
        EXPECT_NEAR(packs[pack.rarity] / (k_rolls * chest.packs), pack.chance, 0.01) << EnumName(pack.rarity);
}

TEST_F(EconomyTest, EachCardIsCreditedOrConvertedUntilEverythingIsOwned) {
    Profile().Exp.Set(1e6f);
    // After a failed write the profile stays on the device, which keeps this quick.
    Server().FailWrite(1);
    // Starting from nothing, 10,000 rolls of 250 come to 2.5 million at most, far below the limit
    // at which gold would stop growing.
    Profile().Gold.Set(0);
    Settle();

    for (int roll = 0; roll < 10'000; ++roll) {
        // Whatever its rarity, the one pack is worth 25 cards at 10 gold each, more than twice a sticker's target.
        const LootBoxRewardSettings chest{.packs = 1, .packsPieces = {{static_cast<ERarityType>(roll % 4), 25, 2, 10}}};
        // A card counts as the 10 gold that it converts to, so each roll must add 25 * 10 = 250
        // however it is split between cards and gold.
        const int worthBefore = Profile().Gold.Value() + 10 * CardsHeld();
        chest.TryGetRewardData()->Apply();
        ASSERT_EQ(Profile().Gold.Value() + 10 * CardsHeld() - worthBefore, 250) << "roll " << roll;
    }
    // The rolls go through rarities 0 to 3 only, and mythical items are the ones that stay out of
    // reach.
    for (const ItemConfig* item : Catalog().AllEntities())
        EXPECT_EQ(IsItemAlreadyAvailable(item->entityId), item->rarity != ERarityType::Mythical) << item->entityId;
}

TEST_F(EconomyTest, PremiumIncludesThePackThatOthersEarnWithAnAdvertisement) {
    const LootBoxRewardSettings& chest = Chest(ERarityType::Common);
    const LootBoxRewardData extra = *chest.TryGetRewardData(true);
    EXPECT_EQ(extra.gold, 0);
    EXPECT_EQ(extra.entitiesCards.size(), 1u);
    Profile().PremiumPurchased.Set(true);
    // The separate extra pack is gone for premium, because the ordinary roll below already holds
    // it among its three.
    EXPECT_FALSE(chest.TryGetRewardData(true));
    EXPECT_EQ(chest.TryGetRewardData()->entitiesCards.size(), 3u);
}

TEST_F(EconomyTest, EachCalendarDayCreditsWhatItRolls) {
    for (const DailyRewardConfig& day : Game::Config().dailyRewardMonthConfig->allDailyRewardConfig) {
        int gold = Profile().Gold.Value();
        int ruby = Profile().Ruby.Value();
        int cards = CardsHeld();
        // All bundles of a day are rolled before the first is applied, and the expected totals are
        // added up from their contents.
        const std::vector<LootBoxRewardData> bundles = Game::Config().lootBoxesConfig->TryGetDailyRewardData(day);
        ASSERT_FALSE(bundles.empty());
        for (const LootBoxRewardData& bundle : bundles) {
            gold += bundle.gold;
            ruby += bundle.ruby;
            for (const CardReward& line : bundle.entitiesCards) {
                gold += line.convertedGold;
                // A line is credited either as gold or as cards, so the amount of a converted one
                // must not be counted as well.
                cards += line.convertedGold > 0 ? 0 : line.amount;
            }
            bundle.Apply();
        }
        EXPECT_EQ(std::tuple(Profile().Gold.Value(), Profile().Ruby.Value(), CardsHeld()), std::tie(gold, ruby, cards));
    }
}

TEST_F(EconomyTest, CardsAndPremiumLowerAPriceAndABoughtSkinIsEquipped) {
    const ItemConfig& skin = Item("rifle_dune");
    Hub().CardsSystem().Add(skin.entityId, 25);
    Profile().PremiumPurchased.Set(true);
    const int price = Hub().CardsSystem().GetPriceWithDiscount(skin);
    // The cards halve the price and premium takes off a tenth of what is left, rounding down at
    // each step: 1005 becomes 502 and then 451.
    EXPECT_EQ(price, skin.price / 2 * 9 / 10);

    // Holds exactly the lowered price, so the check at full price fails, the one at the lowered
    // price passes, and nothing is left afterwards.
    Profile().Gold.Set(price);
    EXPECT_FALSE(CheckItemPriceForPurchase(skin));
    ASSERT_TRUE(CheckItemPriceForPurchase(skin, price));
    TryWriteOffTheCostOfItem(skin, price);
    OnPurchaseItem(&skin);
    EXPECT_EQ(Profile().Gold.Value(), 0);
    EXPECT_EQ(FindRecord(Profile().WeaponsData.Value().weapons, &WeaponData::weaponId, "rifle")->currentSkinId,
              "rifle_dune");
}

TEST_F(EconomyTest, GoldStopsAtItsLimit) {
    // The third grant would bring 3,000,000,000, more than the 2,147,483,647 that an int holds, so
    // the sum has to stop there and not wrap around.
    for (int grant = 0; grant < 3; ++grant)
        Hub().Session().ResourcesController.AddResource(EResourceType::Gold, 1'000'000'000, "test");
    EXPECT_EQ(Profile().Gold.Value(), std::numeric_limits<int>::max());
}

} // namespace
} // namespace game
