#pragma once

#include "game/data/api/item_config.h"
#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_component.h"

namespace platform {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace platform

namespace game {

class ButtonSound;
class GameObjectPool;
class IconMover;

/// What a pack pays: its payout with the bank's bonus, and in which currency.
struct BankPayout {
    EResourceType resource = EResourceType::Gold;
    int amount = 0;
};
/// By the payout's subtype: "ruby" and "xp", and gold for anything else.
BankPayout BankPayoutOf(const Product& product, int bonus);

/// One currency pack of the bank.
class ShopCurrencyView final : public Component {
public:
    using PurchaseCallback = std::function<void(ShopCurrencyView&, std::function<void()>)>;

    ShopCurrencyView& Bind(const Product& product, const ProductAdditionalData& productAdditionalData, bool isGold,
                           PurchaseCallback onPurchaseCallback);
    const ProductAdditionalData* AdditionalData() const { return m_productAdditionalData; }
    const Product* StoreProduct() const { return m_product; }
    Transform& StartAnimPointOfCurrency() const;
    void OnClickPurchase();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    const Sprite* m_rubyBgSprite = nullptr;
    const Sprite* m_goldBgSprite = nullptr;
    Ref<Image> m_imgBg;
    Ref<Button> m_btn;
    Ref<ButtonSound> m_btnSound;
    Ref<Label> m_txtPrice;
    Ref<Label> m_txtAmount;
    Ref<RectTransform> m_rtAnimPoint;
    std::vector<Ref<GameObject>> m_productIcons;

    const ProductAdditionalData* m_productAdditionalData = nullptr;
    const Product* m_product = nullptr;
    PurchaseCallback m_onPurchaseCallback;
};

/// The bank of one currency: its packs for real money, once the store is ready.
class ShopCurrencyGroupView final : public Component {
public:
    void HandlePurchase(ShopCurrencyView& view, std::function<void()> onCompleted);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void InitViews();
    PurchaseProcessingResult ProcessPurchase(const Product& product);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    void CompletePending();

    Ref<GameObjectPool> m_pool;
    Ref<GameObject> m_goStoreIsNotInitialized;
    Ref<IconMover> m_iconMover;
    Ref<Transform> m_goldIconEndPos;
    Ref<Transform> m_rubyIconEndPos;
    bool m_goldGroup = true;

    bool m_viewsInitialized = false;
    std::vector<Ref<ShopCurrencyView>> m_views;
    std::function<void()> m_onPurchaseCompletedEvent;
    Ref<ShopCurrencyView> m_clickedCurrencyView;
};

} // namespace game
