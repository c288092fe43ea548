#pragma once

#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
class Label;
} // namespace platform

namespace game {

class SyncTimer;
class UITimer;

/// A fixed pack for money: its countdown, its store price and a crossed-out higher one, and a close button that comes
/// after a delay. The back action does not close it. Bought, it credits the pack and opens its chest.
class BasePackOfferWindow : public WindowBase, public IReactive {
public:
    bool Back() override { return false; }

    void Describe(Fields& fields) override;

protected:
    /// Each names its product and its countdown; and credits the pack, marking it as bought.
    virtual std::string_view InAppId() const = 0;
    virtual SyncTimer& Countdown() const = 0;
    virtual void Credit() const = 0;
    virtual void HideSelf() const = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Sequence DelayShowCloseButton();
    void OnBtnPurchase();
    PurchaseProcessingResult ProcessPurchase(const Product& product);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    void PurchaseCompleted();

    Ref<Button> m_btnClose;
    Ref<Button> m_btnBuy;
    Ref<UITimer> m_uiTimer;
    Ref<Label> m_txtPriceText;
    Ref<Label> m_txtDiscountPrice;
    float m_delayShowBtnClose = 2;
};

class StarterPackOfferWindow final : public BasePackOfferWindow, public IStarterPackOfferWindow {
    std::string_view InAppId() const override { return IStore::k_purchaseIdStarterPack; }
    SyncTimer& Countdown() const override;
    void Credit() const override;
    void HideSelf() const override;
};

class NewbiePackOfferWindow final : public BasePackOfferWindow, public INewbiePackOfferWindow {
    std::string_view InAppId() const override { return IStore::k_purchaseIdNewbiePack; }
    SyncTimer& Countdown() const override;
    void Credit() const override;
    void HideSelf() const override;
};

} // namespace game
