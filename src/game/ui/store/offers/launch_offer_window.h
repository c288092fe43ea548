#pragma once

#include "game/meta/api/offers.h"
#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

/// One launch offer of the remote configuration: its picture, its call to action and its price in the store, crossed
/// out beside a higher one when the offer names a factor. Bought, it grants the offer's currencies and items and lets
/// the monetisation manager choose the next offer. The back action hides it without the close button's steps.
class LaunchOfferWindow final : public WindowBase, public ILaunchOfferWindow {
public:
    void Bind(const Offer* offer, const Sprite* picture, int launchCount, bool fromMainMenu) override;
    /// Hides the close button for a while.
    void ShowCloseButtonWithDelay();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateOffer();
    Sequence TryFetchStoreData();
    void UpdatePrice();
    Sequence DelayShowCloseButton();

    void OnBtnClose();
    void OnBtnAction();
    Sequence RetryPurchase();
    void BuyProduct();
    PurchaseProcessingResult ProcessPurchase(const Product& product);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    void UnlockOffer();
    void UnlockItem(const std::string& itemId, bool isSingleOfferTypeOfItem);

    Ref<Button> m_btnAction;
    Ref<Button> m_btnClose;
    Ref<Image> m_offerImage;
    Ref<GameObject> m_imgLine;
    Ref<Label> m_txtPriceText;
    Ref<Label> m_txtDiscountPrice;
    Ref<Label> m_btnActionText;

    std::optional<Offer> m_activeOffer;
    int m_launchCount = 0;
    std::string m_spriteNameFromCache;
    bool m_isFromMenu = false;
};

} // namespace game
