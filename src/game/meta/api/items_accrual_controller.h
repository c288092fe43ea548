#pragma once

#include "game/data/api/item_config.h"
#include "game/meta/api/offers.h"

/// Putting items into the player's possession, and taking their price.
namespace game::ItemsAccrualController {

/// A skin is also equipped.
void OnPurchaseItem(const ItemConfig* item);

/// A `customPrice` from 1 up replaces the item's own.
bool CheckItemPriceForPurchase(const ItemConfig& item, int customPrice = 0);
/// Does not look at the balance: check first.
bool TryWriteOffTheCostOfItem(const ItemConfig& item, int customPrice = 0);
/// Both are false for what is paid with money.
bool CheckShopPriceForPurchase(const ShopItem& entry);
bool TryWriteOffTheCostOfShop(const ShopItem& entry);

/// Also true for an id that cannot be owned.
bool IsItemAlreadyAvailable(std::string_view entityId);
bool IsBundleAvailableForPurchase(const ShopItem& entry);
/// Whichever comes first decides: a currency makes it available, an owned item does not.
bool IsBundleAvailableForPurchase(const Offer& offer);
bool IsUserAlreadyHasAllItemsFromOffer(const Offer& offer);
/// 500 for "gold_500"; 0 for any other form.
int GetNumberFromProductId(std::string_view id);

} // namespace game::ItemsAccrualController
