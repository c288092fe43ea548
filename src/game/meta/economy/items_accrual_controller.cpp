/*
 * Records what the player owns and answers whether an item, shop entry or offer can be bought. A
 * purchase takes three separate calls: check the price, write it off, then OnPurchaseItem, which
 * adds the id to the profile, equips weapons and gliders and reports to analytics. OnPurchaseItem
 * touches no balance, so rewards can use it as well. The ownership queries share IsOwned, whose
 * empty answer each caller reads in its own way.
 */
#include "game/meta/api/items_accrual_controller.h"

#include "game/backend/api/backend_provider.h"
#include "game/core/extensions/extension_array.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/shortcuts.h"

namespace game::ItemsAccrualController {
namespace {

using ExtensionArray::Contains;

/// Answers whether it was new.
template <typename Record>
bool Own(ObservableValueBackend<Record>& owned, IdList Record::* ids, const ItemConfig& item) {
    // An id that is already listed is neither added nor sent again, so the list keeps no
    // duplicates from here. The push has to come before SendToDatabase, or the new id would miss
    // that write.
    if (Contains(owned.Value().*ids, item.entityId))
        return false;
    (owned.Edit().*ids).push_back(item.entityId);
    owned.SendToDatabase();
    return true;
}

/// Equips a skin, and gives a base item its own look if it has none.
template <typename Kind, typename Record, typename Choice>
void Equip(const Kind& item, ObservableValueBackend<Record>& record, std::vector<Choice> Record::* list,
           std::string Choice::* baseId, std::string_view missingBaseError) {
    std::vector<Choice>& choices = record.Edit().*list;
    // Both a base item and its skins are looked up by the base id. Buying skin S of base B changes
    // the entry of B to show S, while buying B again leaves the chosen skin alone.
    Choice* choice = FindRecord(choices, baseId, item.Origin().entityId);
    if (!item.IsSkin() && choice)
        return;
    if (!item.IsSkin())
        choices.push_back({item.entityId, item.entityId});
    else if (choice)
        choice->currentSkinId = item.entityId;
    else
        return LogError("{}", missingBaseError);
    // Reached only when a choice was added or changed; the early returns send nothing.
    record.SendToDatabase();
}

void OnPurchaseWeapon(const WeaponConfig& weapon, UserProfile& profile, Analytics& analytics) {
    // A base weapon goes into both lists, since it also counts as its own default skin. A skin
    // goes into the skin list alone and does not bring its base weapon with it.
    if (!weapon.IsSkin())
        Own(profile.AvailableWeapons, &AvailableWeaponsData::weaponsIds, weapon);
    Own(profile.AvailableWeaponsSkins, &AvailableSkinsData::skinsIds, weapon);
    Equip(weapon, profile.WeaponsData, &WeaponsData::weapons, &WeaponData::weaponId,
          "ShopItemDisplay:: weaponDataParentSkin is null");
    if (weapon.weaponCategory == EWeaponCategory::Melee)
        analytics.SendEventPickaxeUnlocked(weapon.entityId);
    else if (weapon.As<RaycastWeaponConfig>())
        analytics.SendEventWeaponUnlocked(weapon.entityId);
}

void OnPurchaseSkydiveGadget(const SkydiveGadgetConfig& gadget, UserProfile& profile, Analytics& analytics) {
    if (!gadget.IsSkin())
        Own(profile.AvailableSkydiveGadgets, &AvailableSkydiveGadgetsData::skydiveGadgetsIds, gadget);
    Own(profile.AvailableSkydiveGadgetsSkins, &AvailableSkinsData::skinsIds, gadget);
    Equip(gadget, profile.SkydiveGadgetsData, &SkydiveGadgetsData::skydiveGadgets, &SkydiveGadgetData::gadgetId,
          "ShopItemDisplay:: skydiveGadgetDataParentSkin is null");
    analytics.SendEventGliderUnlocked(gadget.entityId);
}

/// Null for what is not paid from a balance.
template <typename Currency>
ObservableValueBackend<int>* BalanceOf(Currency currency) {
    return currency == Currency::Gold ? &Profile().Gold : currency == Currency::Ruby ? &Profile().Ruby : nullptr;
}

// A custom price of 0 or less means the item's own price, so 0 cannot be used to make an item
// free.
int PriceOf(const ItemConfig& item, int customPrice) {
    return customPrice > 0 ? customPrice : item.price;
}

/// Nothing for an id that cannot be owned.
std::optional<bool> IsOwned(std::string_view id) {
    const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(id);
    const IdList* owned = item ? Profile().TryGetStorageOfAvailableItems(item->entityCategory) : nullptr;
    return owned ? std::optional(Contains(*owned, id)) : std::nullopt;
}

// Matches the prefix alone, as in "gold_500", so an item id must not begin with either word.
bool IsCurrency(std::string_view id) {
    return id.starts_with("gold") || id.starts_with("ruby");
}

} // namespace

// Accepts null and then does nothing. For characters, stickers and emotions the event depends on
// Own, so a repeated grant reports nothing.
void OnPurchaseItem(const ItemConfig* item) {
    if (!item)
        return;
    UserProfile& profile = Profile();
    Analytics& analytics = Game::CoreHandle().BackendProvider().Analytics();
    if (const auto* weapon = item->As<WeaponConfig>())
        OnPurchaseWeapon(*weapon, profile, analytics);
    else if (const auto* gadget = item->As<SkydiveGadgetConfig>())
        OnPurchaseSkydiveGadget(*gadget, profile, analytics);
    else if (item->As<CharacterConfig>() &&
             Own(profile.AvailableCharacters, &AvailableCharactersData::charactersIds, *item))
        analytics.SendEventCharacterUnlocked(item->entityId);
    else if (item->As<StickerConfig>() && Own(profile.AvailableStickers, &AvailableStickersData::stickersIds, *item))
        analytics.SendEventStickerUnlocked(item->entityId);
    else if (item->As<EmotionConfig>() && Own(profile.AvailableEmotions, &AvailableEmotionsData::emotionsIds, *item))
        analytics.SendEventEmotionUnlocked(item->entityId);
}

bool CheckItemPriceForPurchase(const ItemConfig& item, int customPrice) {
    const auto* balance = BalanceOf(item.priceType);
    return balance && balance->Value() >= PriceOf(item, customPrice);
}

// Subtracts without comparing, so CheckItemPriceForPurchase must have passed with the same
// customPrice. The answer is true even when the price type has no balance and nothing is taken.
bool TryWriteOffTheCostOfItem(const ItemConfig& item, int customPrice) {
    if (auto* balance = BalanceOf(item.priceType))
        balance->Set(balance->Value() - PriceOf(item, customPrice));
    return true;
}

bool CheckShopPriceForPurchase(const ShopItem& entry) {
    const auto* balance = BalanceOf(entry.priceType);
    // Compared as floating point so that a fractional price is not cut down first: a balance of 4
    // does not cover 4.5.
    return balance && entry.price <= static_cast<double>(balance->Value());
}

// Unlike the version for items, this answers false when the price type has no balance to take
// from.
bool TryWriteOffTheCostOfShop(const ShopItem& entry) {
    auto* balance = BalanceOf(entry.priceType);
    if (balance)
        balance->Set(balance->Value() - static_cast<int>(entry.price));
    return balance != nullptr;
}

// An id that cannot be owned counts as available here, whereas the bundle checks count it as not
// owned.
bool IsItemAlreadyAvailable(std::string_view entityId) {
    return IsOwned(entityId).value_or(true);
}

bool IsBundleAvailableForPurchase(const ShopItem& entry) {
    return !entry.itemId.empty() &&
           std::ranges::none_of(entry.itemId, [](std::string_view id) { return IsOwned(id).value_or(false); });
}

// The first id that is currency or already owned decides. Gold followed by an owned skin can be
// bought, the owned skin followed by gold cannot. An offer with neither can be bought unless it is
// empty.
bool IsBundleAvailableForPurchase(const Offer& offer) {
    for (const std::string& id : offer.itemsIDs)
        if (IsCurrency(id) || IsOwned(id).value_or(false))
            return IsCurrency(id);
    return !offer.itemsIDs.empty();
}

bool IsUserAlreadyHasAllItemsFromOffer(const Offer& offer) {
    // Currency is tested first because IsItemAlreadyAvailable answers true for ids that cannot be
    // owned. An offer containing currency therefore does not count as fully owned, while an empty
    // one does.
    return std::ranges::all_of(offer.itemsIDs,
                               [](std::string_view id) { return !IsCurrency(id) && IsItemAlreadyAvailable(id); });
}

// Expects exactly one underscore: "gold_500" gives 500, while "gold_big_500" has three parts and
// gives 0. Text that is no number, or a number outside int, gives 0 too.
int GetNumberFromProductId(std::string_view id) {
    const std::vector<std::string_view> parts = Split(id, '_');
    const int64_t number = parts.size() == 2 ? ParseInteger(parts[1]).value_or(0) : 0;
    return std::in_range<int>(number) ? static_cast<int>(number) : 0;
}

} // namespace game::ItemsAccrualController
