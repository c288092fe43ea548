#pragma once

#include "game/data/api/item_config.h"
#include "game/profile/api/profile_records.h"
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

/// One item of an outfit list: its picture or model, its rarity and whether it is owned.
class OutfitCard final : public Component {
public:
    Event<OutfitCard&> OnClickEvent;

    OutfitCard& Bind(const ItemConfig& item, bool owned);
    void MarkAsSelected(bool selected);
    const ItemConfig* Item() const { return m_item; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void ClearModel();
    Sequence LoadModel(const ItemConfig* item);

    Ref<Label> m_txtName;
    Ref<GameObject> m_goSelectedFrame;
    Ref<GameObject> m_goLockState;
    Ref<GameObject> m_goLoadingStatus;
    Ref<Image> m_imgAvatar;
    Ref<Image> m_imgTriangle;
    Ref<Transform> m_parentForPreviewModel;
    Ref<Button> m_btn;

    const ItemConfig* m_item = nullptr;
    Ref<GameObject> m_previewObject;
    SequenceHandle m_loading;
};

/// The common shape of the outfit screens: a list of cards, a turning model of the selected item, its rarity, card
/// progress and price, a rank lock, and the equip and buy controls. A kind says what it lists, what it owns and what
/// equipping writes.
class OutfitScreen : public ScreenBase {
public:
    void OnSelectCard(OutfitCard& card);
    void EquipSelected();
    void BuyItem();
    void UpdateCardsProgressBar();
    const ItemConfig* SelectedItem() const { return m_selectedItem; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;

    /// The items to list, in their order.
    virtual std::vector<const ItemConfig*> CollectItems() const = 0;
    /// The item in use, to select on opening.
    virtual std::string EquippedId(const ItemConfig* listedItem) const = 0;
    virtual bool IsOwned(const ItemConfig& item) const = 0;
    virtual void Equip(const ItemConfig& item) = 0;
    /// The screen to come back to after the shop.
    virtual void ShowAgain() = 0;
    /// Where the model goes; a kind may keep its own per category.
    virtual Transform& ModelAnchor(const ItemConfig& item);
    /// Shows the chosen item's model, by default turning on the screen's own stage.
    virtual void ShowModel(const ItemConfig& item);
    /// Whether the lobby's podium stays on while the screen shows.
    virtual bool UsesLobbyPodium() const { return false; }

    void UpdateEquipText();
    void RefreshSelection();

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

private:
    void ClearModel();
    Sequence LoadModel(const ItemConfig* item);

    std::vector<Ref<OutfitCard>> m_cards;
    Ref<OutfitCard> m_selectedCard;
    const ItemConfig* m_selectedItem = nullptr;
    Ref<GameObject> m_shownModel;
    SequenceHandle m_loading;
};

} // namespace game
