#pragma once

#include <algorithm>

#include "game/core/extensions/extension_array.h"
#include "game/data/api/item_config.h"
#include "game/profile/api/profile_records.h"
#include "game/ui/framework/api/item_card.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class Image;
class Label;
class ScrollView;
} // namespace platform

namespace game {

class DragRotation;
class GameObjectPool;

/// The shop tab that sells the currency an item is priced in.
ShopGroup ShopGroupOfPrice(EResourceType priceType);
/// "<sprite name=gold>250", or the ruby tag for any other currency.
std::string PriceText(EResourceType priceType, int price);
/// The index of the card to select: the one that matches `wanted`, else the first, else none.
std::optional<std::size_t> PickSelection(std::span<const ItemConfig* const> items, std::string_view wanted);

/// The items of `catalog` with the owned ones first, each part ordered by `less`; equal items keep catalog order.
template <typename Config, typename Less>
std::vector<const ItemConfig*> OwnedFirst(std::span<const Config* const> catalog, const IdList& owned, Less less) {
    std::vector<std::pair<const Config*, bool>> pairs;
    for (const Config* item : catalog)
        if (item)
            pairs.emplace_back(item, ExtensionArray::Contains(owned, item->entityId));
    std::ranges::stable_sort(pairs, [&](const auto& a, const auto& b) {
        if (a.second != b.second)
            return a.second;
        return less(*a.first, *b.first);
    });
    std::vector<const ItemConfig*> items;
    for (const auto& [item, isOwned] : pairs)
        items.push_back(item);
    return items;
}

/// The skins of the owned items among `catalog` that `include` takes, the items by rarity (ties in catalog order), each
/// followed by its skins in order. With `hideUnownedLimited`, a skin sold only at a limited event is left out until
/// it is owned.
template <typename Config, typename Include>
std::vector<const ItemConfig*> SkinsOfOwnedItems(std::span<const Config* const> catalog, Include include,
                                                 const IdList& ownedItems, const IdList& ownedSkins,
                                                 bool hideUnownedLimited) {
    std::vector<const Config*> items;
    for (const Config* item : catalog)
        if (item && !item->IsSkin() && include(*item) && ExtensionArray::Contains(ownedItems, item->entityId))
            items.push_back(item);
    std::ranges::stable_sort(items, std::less{}, &Config::rarity);
    std::vector<const ItemConfig*> skins;
    for (const Config* item : items)
        for (const Config* skin : item->Skins()) {
            if (hideUnownedLimited && skin->pointOfSale == EPointOfSale::LimitedEvent &&
                !ExtensionArray::Contains(ownedSkins, skin->entityId))
                continue;
            skins.push_back(skin);
        }
    return skins;
}

/// The common shape of the outfit screens: a list of cards, a turning model of the selected item, its rarity, card
/// progress and price, a rank lock, and the equip and buy controls. A kind says what it lists, what it owns and what
/// equipping writes. The tabs lead between the screens of the collection; back leads to the character screen.
class OutfitScreen : public ScreenBase {
public:
    void OnSelectCard(ItemCard& card);
    void EquipSelected();
    /// Asks the purchase confirmation to buy the selected item, or leads to the shop when the player is short.
    void BuyItem();
    /// After the confirmation has charged and granted `item`: equips it where the kind does, and marks its card owned.
    void ConfirmPurchased(const ItemConfig& item);
    void UpdateCardsProgressBar();
    const ItemConfig* SelectedItem() const { return m_selectedItem; }
    std::span<const Ref<ItemCard>> Cards() const { return m_cards; }

    BackScreenData GetBackScreenData() override;
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;

    /// The items to list, in their order.
    virtual std::vector<const ItemConfig*> CollectItems() const = 0;
    /// The item in use, or null when the list is empty.
    virtual std::string EquippedId(const ItemConfig* listedItem) const = 0;
    /// The card to select on opening, among `items`; by default the one in use.
    virtual std::optional<std::size_t> InitialSelection(std::span<const ItemConfig* const> items) const;
    virtual bool IsOwned(const ItemConfig& item) const = 0;
    virtual void Equip(const ItemConfig& item) = 0;
    /// Whether a bought item is put in use at once.
    virtual bool EquipsOnPurchase() const { return true; }
    /// After an item has been paid for and granted.
    virtual void OnPurchased(const ItemConfig&) {}
    /// The screen to come back to after the shop.
    virtual void ShowAgain() = 0;
    /// Where the model goes; a kind may keep its own per category.
    virtual Transform& ModelAnchor(const ItemConfig& item);
    /// Shows the chosen item's model, by default turning on the screen's own stage.
    virtual void ShowModel(const ItemConfig& item);
    /// Whether the lobby's podium stays on while the screen shows; it then stands between the list and the details.
    virtual bool UsesLobbyPodium() const { return false; }
    /// Shows the chosen item's ratings, where the kind has any.
    virtual void UpdateSpecification() {}
    /// Binds a card of the list to its item; a kind whose cards know more of their item binds them itself.
    virtual void BindCard(ItemCard& card, const ItemConfig& item, bool owned) { card.Bind(item, owned); }

    void UpdateEquipText();
    void RefreshSelection();
    /// Fills the list again from `CollectItems` and selects a card.
    void RebuildCards();
    void ReleaseCards();

    Ref<Button> m_btnBack;
    Ref<Button> m_btnEquip;
    Ref<Button> m_btnUnlock;
    Ref<Label> m_txtEquip;
    Ref<Label> m_txtName;
    Ref<Label> m_txtDescription;
    Ref<Image> m_imgRarityColor;
    Ref<Label> m_txtRarityName;
    Ref<Label> m_txtPrice;
    Ref<Label> m_txtCurrentCountCard;
    Ref<Image> m_imgProgressBarCard;
    Ref<GameObject> m_cardProgressDisplay;
    Ref<GameObject> m_lockedItemPanel;
    Ref<Label> m_txtLockedRankID;
    Ref<GameObjectPool> m_pool;
    Ref<ScrollView> m_scrollRect;
    Ref<Transform> m_previewParent;
    Ref<DragRotation> m_previewControl;
    Ref<GameObject> m_goLoadingStatus;
    // The tabs of the collection; any may be left out.
    Ref<Button> m_btnCharacter;
    Ref<Button> m_btnMeleeWeapon;
    Ref<Button> m_btnFirearmWeapon;
    Ref<Button> m_btnFlyGadget;
    Ref<Button> m_btnEmotions;
    Ref<Button> m_btnStickers;
    Ref<Button> m_btnDanceCategory;
    Ref<Button> m_btnBoosters;

private:
    /// Where the middle of the stage between the list and the details falls, from the podium's anchor plus a quarter
    /// width.
    static constexpr float k_podiumX = -150;

    void ClearModel();
    Sequence LoadModel(const ItemConfig* item);

    std::optional<Vector2> m_podiumPosition;
    std::vector<Ref<ItemCard>> m_cards;
    Ref<ItemCard> m_selectedCard;
    const ItemConfig* m_selectedItem = nullptr;
    Ref<GameObject> m_shownModel;
    SequenceHandle m_loading;
};

} // namespace game
