#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace platform;

namespace {

const game::ItemConfig& CatalogItem(std::string_view id) {
    const game::ItemConfig* item = game::Game::Config().entityLibary->TryGetItemConfigById(id);
    if (!item)
        throw CommandError(fmt::format("no item '{}' in the catalog", id));
    return *item;
}

/// Opens the reward window as the lobby's screens do, for a reward that no screen hands out yet.
void GiveReward(Driver&, Arguments& arguments) {
    const std::string_view kind = arguments.Word();
    game::IRewardWindow& window = game::UI().Show<game::IRewardWindow>(/*instantly=*/true);
    game::IRewardManager& manager = window.RewardManager();
    game::LootBoxRewardData reward;
    if (kind == "chest") {
        const auto rarity = ParseEnum<game::ERarityType>(arguments.Word());
        if (!rarity)
            throw CommandError("expected Common, Rare, Epic or Legendary");
        manager.OpenChestQueue(*rarity);
    } else if (kind == "gold" || kind == "ruby" || kind == "wheel") {
        (kind == "ruby" ? reward.ruby : reward.gold) = static_cast<int>(arguments.Number());
        if (kind == "wheel")
            window.SetShowFromLuckyWheel().RewardManager().ShowSingleRewardFromLuckyWheel(reward);
        else if (kind == "gold")
            manager.ShowSingleGold(reward);
        else
            manager.ShowSingleRuby(reward);
    } else if (kind == "card") {
        const game::ItemConfig& item = CatalogItem(arguments.Word());
        const int amount = static_cast<int>(arguments.Number());
        const int held = game::Game::CoreHandle().CardsSystem().GetCount(item.entityId);
        const int target =
            game::Game::Config().lootBoxesConfig->TryGetTargetCardsByCategory(item.entityCategory).value_or(1);
        reward.entitiesCards.push_back({.rarity = item.rarity,
                                        .item = &item,
                                        .amount = amount,
                                        .currCardsCount = held,
                                        .targetCardsCount = target});
        manager.ShowSingleCard(reward);
    } else if (kind == "item") {
        window.OnShowPurchasedItem(CatalogItem(arguments.Word()));
    } else {
        throw CommandError("expected chest, gold, ruby, wheel, card or item");
    }
}

} // namespace

void AddRewardCommands(Driver& driver) {
    driver.AddCommand("reward", GiveReward);
}

} // namespace tools
