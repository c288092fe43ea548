#include "game/app/api/game.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/api/lucky_wheel.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

constexpr int k_longestReserveChain = 32;

bool GivesOwnedItem(const SpinSectorConfig& sector) {
    return !sector.itemID.empty() && ItemsAccrualController::IsItemAlreadyAvailable(sector.itemID);
}

} // namespace

void SpinSectorConfig::Describe(Fields& fields) {
    fields.Optional("itemID", itemID);
    fields.Optional("itemIcon", itemIcon);
    fields.Optional("currencyRewards", currencyRewards);
    fields.Optional("chestRarity", chestRarity);
    fields.Optional("reserveSpinSectorConfig", reserveSpinSectorConfig);
    fields.Required("oddsGetting", oddsGetting);
    fields.Check(!itemID.empty() + !currencyRewards.empty() + IsChestReward() == 1,
                 "a sector gives an item, currency or a chest");
}

const Sprite* DefaultSectorsConfig::GetBackgroundSpriteByChestRarityType(ERarityType rarity) const {
    const auto index = static_cast<std::size_t>(rarity);
    return chestSectorBGs[index < chestSectorBGs.size() ? index : 0];
}

const Sprite* DefaultSectorsConfig::GetBackgroundSpriteByEntityCategory(EEntityCategory category) const {
    using enum EEntityCategory;
    if (category == Weapon || category == SkydiveGadget || category == Emotion || category == Sticker)
        return weaponSectorBG;
    return category == Character ? characterSectorBG : goldSectorBG;
}

std::vector<const SpinSectorConfig*> DefaultSectorsConfig::BuildSectors() const {
    std::vector<const SpinSectorConfig*> sectors = startSectors;
    for (const SpinSectorConfig*& sector : sectors) {
        while (sector && GivesOwnedItem(*sector))
            sector = sector->reserveSpinSectorConfig;
        if (!sector)
            sector = Rng().Pick(reserveGoldSectors);
    }
    return sectors;
}

std::size_t DefaultSectorsConfig::DrawSector(std::span<const SpinSectorConfig* const> sectors) {
    std::size_t winner = 0;
    float total = 0;
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const float weight = sectors[i]->oddsGetting;
        if (!(weight > 0))
            continue;
        if (std::isinf(weight))
            return i;
        // Each takes the lead with its share of the weight so far.
        total += weight;
        if (Rng().Value() * total <= weight)
            winner = i;
    }
    return winner;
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
        for (int links = 0; sector; sector = sector->reserveSpinSectorConfig) {
            if (++links > k_longestReserveChain)
                throw DataError(Name() + ": a sector is its own reserve");
            if (!sector->itemID.empty() && !Game::Config().entityLibary->TryGetItemConfigById(sector->itemID))
                throw DataError(fmt::format("{}: there is no item '{}'", Name(), sector->itemID));
        }
    }
}

} // namespace game
