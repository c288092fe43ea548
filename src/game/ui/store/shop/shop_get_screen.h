#pragma once

#include "game/data/api/item_config.h"
#include "game/meta/api/offers.h"
#include "game/ui/framework/api/ui_component.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class DragRotation;
struct WeaponConfig;

/// The anchor that a model goes under on the item screen.
enum class ShopPreviewAnchor { Weapon, SniperRifle, Melee, Glider, Character };
ShopPreviewAnchor ShopPreviewAnchorOf(const ItemConfig& modelItem);
/// Loads an item's preview model under `parent`; null, with the error logged, when it has none or it fails.
GameObject* InstantiateShopPreview(const ItemConfig& item, Transform& parent);

/// One item of the shop for gold or rubies: its model to turn, its name and rarity, its price and the buy button.
class ShopGetScreen final : public ScreenBase {
public:
    ShopGetScreen& Bind(ScreenBase* openedFromScreen, const ItemConfig& itemConfig, const ShopItem& shopItem);
    void OnBtnPurchase();
    void OnReturnToThisScreen();
    void OnBtnBank();
    BackScreenData GetBackScreenData() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;
    void ReturnToOpener();
    void StartLoading(const ItemConfig& modelItem, const ItemConfig* emotionItem);
    void StopLoading();
    Sequence LoadModel(const ItemConfig* modelItem, const ItemConfig* emotionItem);
    Transform& AnchorOf(const ItemConfig& modelItem) const;
    void UpdatePurchaseButton();

    Ref<Button> m_btnBack;
    Ref<Button> m_btnClose;
    Ref<Button> m_btnPurchase;
    Ref<DragRotation> m_dragRotation;
    Ref<Label> m_txtDiscount;
    Ref<Label> m_txtPrice;
    Ref<Image> m_imgRareTriangleIcon;
    Ref<Image> m_imgCurrencyIcon;
    Ref<Label> m_txtItemNameBg;
    Ref<Label> m_txtItemRareBg;
    Ref<GameObject> m_goNameAndRareTop;
    Ref<Label> m_txtItemNameTop;
    Ref<Label> m_txtItemRareTop;
    Ref<GameObject> m_goNameAndRareBottom;
    Ref<Label> m_txtItemNameBottom;
    Ref<Label> m_txtItemRareBottom;
    Ref<Transform> m_parentPreviewWeaponSniperRifle;
    Ref<Transform> m_parentPreviewWeapon;
    Ref<Transform> m_parentPreviewWeaponMelee;
    Ref<Transform> m_parentPreviewCharacter;
    Ref<Transform> m_parentPreviewGlider;
    Ref<GameObject> m_goBgNotEnoughCurrency;
    Ref<Button> m_btnBackNotEnoughCurrency;
    Ref<Button> m_btnBank;
    Ref<GameObject> m_goLoadingStatus;
    Ref<Image> m_iconStickerPreview;
    Ref<GameObject> m_goOwned;
    Ref<Label> m_txtDescription;

    Ref<ScreenBase> m_openedFromScreen;
    const ItemConfig* m_itemConfig = nullptr;
    ShopItem m_shopItem;
    Ref<GameObject> m_loadedItemPreviewModel;
    SequenceHandle m_asyncLoadingItemModelProcessing;
};

} // namespace game
