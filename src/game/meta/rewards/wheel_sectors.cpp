/*
 * Reads the wheel's sectors from data and checks them in two steps. `Describe` binds the fields
 * and rejects what is wrong within one object, while `Validate` follows links between sectors and
 * looks items up in the entity library. The remaining methods choose a sector's background from
 * the kind of reward.
 */
#include "game/app/api/game.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/lucky_wheel.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

constexpr int k_longestReserveChain = 32;

} // namespace

void SpinSectorConfig::Describe(Fields& fields) {
    fields.Optional("itemID", itemID);
    fields.Optional("itemIcon", itemIcon);
    fields.Optional("currencyRewards", currencyRewards);
    fields.Optional("chestRarity", chestRarity);
    fields.Optional("reserveSpinSectorConfig", reserveSpinSectorConfig);
    fields.Required("oddsGetting", oddsGetting, k_notNegative);
    // Each test adds 0 or 1, so exactly one kind of reward must be set: an item together with a
    // chest makes 2 and is refused, and so is an empty sector with 0.
    fields.Check(!itemID.empty() + !currencyRewards.empty() + IsChestReward() == 1,
                 "a sector gives an item, currency or a chest");
}

const Sprite* DefaultSectorsConfig::GetBackgroundSpriteByChestRarityType(ERarityType rarity) const {
    const auto index = static_cast<std::size_t>(rarity);
    // A rarity past the end of the list takes the first background: with three entries, index 5
    // becomes 0.
    return chestSectorBGs[index < chestSectorBGs.size() ? index : 0];
}

const Sprite* DefaultSectorsConfig::GetBackgroundSpriteByEntityCategory(EEntityCategory category) const {
    using enum EEntityCategory;
    if (category == Weapon || category == SkydiveGadget || category == Emotion || category == Sticker)
        return weaponSectorBG;
    return category == Character ? characterSectorBG : goldSectorBG;
}

void DefaultSectorsConfig::Describe(Fields& fields) {
    fields.Required("startSectors", startSectors);
    fields.Required("reserveGoldSectors", reserveGoldSectors);
    fields.Check(!reserveGoldSectors.empty(), "an owned item needs a sector to take its place");
    fields.Required("weaponSectorBG", weaponSectorBG);
    fields.Required("characterSectorBG", characterSectorBG);
    fields.Required("goldSectorBG", goldSectorBG);
    fields.Required("rubySectorBG", rubySectorBG);
    fields.Required("chestSectorBGs", chestSectorBGs);
}

void DefaultSectorsConfig::Validate() const {
    for (const SpinSectorConfig* sector : startSectors) {
        // Walks from each start sector through its reserves. A chain that loops back would never
        // end, so the count stops it: 32 sectors pass and the 33rd throws.
        for (int links = 0; sector; sector = sector->reserveSpinSectorConfig) {
            if (++links > k_longestReserveChain)
                throw DataError(Name() + ": a sector is its own reserve");
            if (!sector->itemID.empty() && !Game::Config().entityLibary->TryGetItemConfigById(sector->itemID))
                throw DataError(fmt::format("{}: there is no item '{}'", Name(), sector->itemID));
        }
    }
}

} // namespace game
