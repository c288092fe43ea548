/*
 * Rolls chests, ad bonuses and daily rewards into LootBoxRewardData bundles, and later pays a
 * bundle into the profile. Rolling credits no balance: RollPack draws a rarity for a slot,
 * OpenPack turns it into card lines or gold, and Apply hands the result out. Exclusion lists
 * passed by reference link the slots of one chest, and the chests of one RollChests call. Card
 * counts are read at roll time, so Apply counts again before it grants an item.
 */
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

constexpr std::string_view k_bundleSource = "unknown";
constexpr int k_seedLimit = 254;

int RollSteps(int base, int step, int mostSteps) {
    return base + step * Rng().Range(0, mostSteps + 1);
}

/// Null for a slot that stays empty.
const LootBoxPieceReward* RollPack(const std::vector<LootBoxPieceReward>& packs, IdList& excluded) {
    // One draw is measured against the running sum of chances. With chances 0.7 and 0.2, a draw of
    // 0.75 passes the first pack and takes the second if its rarity has an item to offer, while
    // 0.95 leaves the slot empty.
    const float drawn = Rng().Value();
    float chances = 0;
    for (const LootBoxPieceReward& pack : packs) {
        // A later pack that the catalogue finds no item for sends the slot back to the first pack,
        // which is taken without this test.
        if (&pack != &packs.front() &&
            !Game::Config().entityLibary->TryGetNotOpenedRandomUnlockedItemByRarity(pack.rarity, &excluded, 0, false))
            return &packs.front();
        chances += pack.chance;
        if (drawn < chances)
            return &pack;
    }
    return nullptr;
}

/// Gives the pack's cards to an item that needs them; what no item needs is paid in gold.
void OpenPack(LootBoxRewardData& bundle, const LootBoxPieceReward& pack, int seed, IdList& excluded,
              IdList& excludedOwned) {
    IEntityLibaryConfig& catalog = *Game::Config().entityLibary;
    const ItemConfig* wanted = catalog.TryGetNotOpenedRandomUnlockedItemByRarity(pack.rarity, &excluded, seed, true);
    const ItemConfig* item =
        wanted ? wanted : catalog.TryGetOpenedRandomUnlockedItemByRarity(pack.rarity, &excludedOwned, seed);
    if (!item) {
        bundle.gold += pack.cards * pack.priceCardInGold;
        return;
    }

    const int held = Game::CoreHandle().CardsSystem().GetCount(item->entityId);
    const int target = Game::Config().lootBoxesConfig->TryGetTargetCardsByCategory(item->entityCategory).value();
    // Cards beyond the target become a second line paid in gold. Holding 45 of 50 and drawing 10
    // gives a line of 5 cards and a surplus of 5. Holding 50 gives a line of 0 cards, which still
    // takes Apply to its ownership test. An item from the opened ones turns the whole pack into
    // surplus.
    const int surplus = wanted ? std::clamp(held + pack.cards - target, 0, pack.cards) : pack.cards;
    bundle.priceCardInGold = pack.priceCardInGold;
    if (wanted)
        bundle.entitiesCards.push_back({pack.rarity, item, pack.cards - surplus, 0, held, target});
    if (surplus > 0)
        bundle.entitiesCards.push_back({pack.rarity, item, surplus, surplus * pack.priceCardInGold, held, target});
}

std::vector<LootBoxRewardData> RollChests(const LootBoxShopSettings& chest, int count) {
    const int seed = Rng().Range(0, k_seedLimit);
    IdList excluded;
    std::vector<LootBoxRewardData> bundles;
    for (int i = 0; i < count; ++i) {
        // Dereferencing is fine here because an empty result comes only from a doubleAds roll. The
        // exclusion list carries over from chest to chest, and the bundle gets it as it stands
        // after its own roll.
        LootBoxRewardData& bundle = bundles.emplace_back(*chest.reward.TryGetRewardData(false, &excluded, seed + i));
        bundle.rewardIsFromLootBox = true;
        bundle.chestRarityFromLootBox = chest.rarity;
        bundle.listOfExclude = excluded;
    }
    return bundles;
}

} // namespace

// Premium players get no ad bonus, as their ordinary roll already uses TotalPacks().
bool LootBoxRewardSettings::ExistsRewardDoubleAds() const {
    return packsDoubleAds > 0 && !meta::HasPremium();
}

std::optional<LootBoxRewardData> LootBoxRewardSettings::TryGetRewardData(bool doubleAds, IdList* listOfExclude,
                                                                         int randSeed, int cardsCount) const {
    if (doubleAds && !ExistsRewardDoubleAds())
        return std::nullopt;
    LootBoxRewardData bundle;
    if (!doubleAds) {
        bundle.gold = RollSteps(gold, stepRandGoldReward, stepsToRandGold);
        if (Rng().Value() <= chanceRuby)
            bundle.ruby = RollSteps(ruby, stepRandRubyReward, stepsToRandRuby);
    }

    // The seed goes to the item lookups alone; rarities, gold and ruby are drawn from Rng() even
    // when a seed is given. A negative randSeed asks for a random one.
    const int seed = randSeed < 0 ? Rng().Range(0, k_seedLimit) : randSeed;
    const int ownCount = doubleAds ? packsDoubleAds : meta::HasPremium() ? TotalPacks() : packs;
    IdList ownExcluded;
    IdList excludedOwned;
    IdList& excluded = listOfExclude ? *listOfExclude : ownExcluded;
    for (int slot = 0; slot < (cardsCount > 0 ? cardsCount : ownCount); ++slot)
        if (const LootBoxPieceReward* pack = RollPack(packsPieces, excluded))
            OpenPack(bundle, *pack, seed + slot, excluded, excludedOwned);
    return bundle;
}

std::optional<LootBoxRewardData> LootBoxRewardSettings::TryGetSingleCardRewardData(ERarityType rarity, int randSeed,
                                                                                   int amount) const {
    const LootBoxPieceReward* pack = FindRecord(packsPieces, &LootBoxPieceReward::rarity, rarity);
    if (amount < 1 || !pack)
        return std::nullopt;
    LootBoxRewardData bundle;
    IdList excluded;
    OpenPack(bundle, *pack, randSeed, excluded, excluded);
    return bundle;
}

std::vector<LootBoxRewardData> LootBoxesConfig::TryGetDailyRewardData(const DailyRewardConfig& day) const {
    const auto [type, amount] = day.rewards.front();
    // The dereference relies on LootBoxesConfig::Describe, which demands one chest of each listed
    // rarity. The chest under Unknown holds the packs for single card rewards.
    if (const std::optional<ERarityType> rarity = TryGetBoxRarityFromDailyRewardType(type))
        return RollChests(*TryGetByRarity(*rarity), amount);
    if (const std::optional<ERarityType> rarity = TryGetCardRarityFromDailyRewardType(type)) {
        const LootBoxRewardSettings& cardPacks = TryGetByRarity(ERarityType::Unknown)->reward;
        return {cardPacks.TryGetSingleCardRewardData(*rarity, Rng().Range(0, k_seedLimit), amount).value()};
    }
    return {type == DailyRewardType::Gold ? LootBoxRewardData{.gold = amount} : LootBoxRewardData{.ruby = amount}};
}

void LootBoxRewardData::Apply() const {
    meta::Resources().AddResource(EResourceType::Gold, gold, k_bundleSource);
    meta::Resources().AddResource(EResourceType::Ruby, ruby, k_bundleSource);
    CardsSystem& cards = Game::CoreHandle().CardsSystem();
    for (const CardReward& line : entitiesCards) {
        // Surplus lines are told apart by their gold. The config demands a card price of at least
        // 1, so a surplus of one card already makes this positive.
        if (line.convertedGold > 0) {
            meta::Resources().AddResource(EResourceType::Gold, line.convertedGold, k_bundleSource);
            continue;
        }
        cards.Add(line.item->entityId, line.amount);
        // Another bundle may have brought cards of this item since the roll.
        if (line.IsCompleted() || cards.GetCount(line.item->entityId) >= line.targetCardsCount)
            ItemsAccrualController::OnPurchaseItem(line.item);
    }
}

} // namespace game
