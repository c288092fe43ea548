#pragma once

#include "game/data/api/item_config.h"
#include "game/meta/api/image_cache.h"
#include "game/meta/api/offers.h"
#include "game/meta/api/offers_system.h"
#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_component.h"

namespace platform {
class Button;
class ContentFitter;
class Image;
class Label;
class Row;
} // namespace platform

namespace game {

class GameObjectPool;
class LocalizerText;
class UITimer;

/// The price of an offer as the tile writes it: a whole number without decimals, else up to seven digits.
std::string ShopPriceText(float price);
/// The item that a shop entry of one id stands for, characters included; null for a currency or an unknown id.
const ItemConfig* ShopEntryItem(const ShopItem& entry);
/// Whether the offers panel lists the entry: available, not yet completed or bought, and known to the catalogue.
bool IsShopEntryListed(const ShopItem& entry);
/// Credits a "gold_500" or "ruby_20" id; false for an id of another form.
bool CreditCurrencyId(std::string_view id);
/// The tile that sells the monetization manager's active offer: none while the offer is bought, completed, already
/// sold by a remote entry of its one item, or while a pack may be offered.
std::optional<ShopItem> ActiveOfferEntry();
/// `(1 - multiplier) x 100` or `(multiplier - 1) x 100`, in single precision and truncated.
int PremiumBenefitPercent(float multiplier, bool isDiscount);

/// One offer of the remote configuration: a currency, an item or a bundle, for gold, rubies or money.
class ShopItemDisplay final : public Component {
public:
    ShopItemDisplay& Bind(const ShopItem& shopItem, const ItemConfig* itemConfig,
                          std::function<void()> purchaseCompleted);
    void OnBtnPurchase();
    const ShopItem& Entry() const { return m_shopItem; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    PurchaseProcessingResult ProcessPurchase(const Product& product);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    /// Grants what was paid for, or takes the price first where the player pays in gold or rubies here.
    void UnlockItem();
    void UnlockOffer();
    /// False, with the shortfall screen shown, when the balance is too small.
    bool TryPayHere();
    void Finish();
    void ShowPicture(const Sprite& sprite);
    void ShowCard(const Sprite& card);
    void ReleasePicture();

    Ref<Button> m_btnPurchase;
    Ref<Label> m_txtName;
    Ref<GameObject> m_namePanel;
    Ref<Label> m_txtPrice;
    Ref<Image> m_imgPriceResourceIcon;
    const Sprite* m_spriteBackground = nullptr;
    Ref<Image> m_imgBackground;
    /// Where an item without a picture of its own shows its card whole; without it, the card covers the tile.
    Ref<Image> m_imgCard;
    Ref<GameObject> m_goLoadingStatus;
    Ref<Label> m_txtDiscountLabel;
    Ref<GameObject> m_discountPanel;

    const ItemConfig* m_itemConfig = nullptr;
    ShopItem m_shopItem;
    bool m_isBound = false;
    std::string m_spriteNameFromCache;
    Ref<ImageCache::HandlerLoader> m_pictureLoader;
    std::function<void()> m_purchaseCompleted;
};

/// The starter or the newbie pack, whose own window sells it.
class OfferShopItemDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateView();
    void OnBtnBuy();

    Ref<Button> m_btnBuy;
    Ref<UITimer> m_uiTimer;
    Ref<Label> m_txtPriceText;
    OfferID m_selfOfferID = OfferID::None;
    std::string m_inAppId;
};

/// The offers tab: the remote offers as tiles, and the two packs while they may be offered.
class ShopOffersGroupView final : public Component {
public:
    void UpdateUI();
    void CheckIfShopIsEmpty();

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Adds the active offer's tile, once bought recorded as the launch offer's window records it.
    void AddActiveOfferTile();

    Ref<GameObjectPool> m_pool;
    Ref<GameObject> m_goEmptyOffersView;
    Ref<GameObject> m_offerStarterPackDisplay;
    Ref<GameObject> m_offerNewbiePackDisplay;
};

/// Sells the premium subscription and lists what it gives; the premium window holds one too.
class ShopPremiumGroupView final : public Component {
public:
    /// The hosting window should close: premium was bought or restored.
    Event<> OnCaseToClosePremuimWindowEvent;

    void OnBtnActivate();
    void OnBtnRestorePurchase();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitView();
    void ApplyPremiumState();
    PurchaseProcessingResult ProcessPurchase(const Product& product);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);
    void OnPurchaseRestored(bool restored);

    Ref<GameObject> m_goActiveState;
    Ref<GameObject> m_goNoActiveState;
    Ref<GameObject> m_goPremiumView;
    Ref<GameObject> m_goStoreIsNotInitialized;
    Ref<Button> m_btnActivate;
    Ref<Button> m_btnRestorePurchase;
    Ref<Button> m_btnTermsOfUse;
    Ref<Button> m_btnPrivacyPolicy;
    Ref<Label> m_txtPremTariff;
    Ref<Label> m_txtXpMult;
    Ref<Label> m_txtQuestRewardMult;
    Ref<Label> m_txtOutfitDicsount;
    Ref<LocalizerText> m_lcLegalRequirment;

    const Product* m_premiumProduct = nullptr;
    bool m_isBuying = false;
    /// A successful restore hides the restore button for the rest of the run.
    bool m_purchasesRestored = false;
};

} // namespace game
