/*
 * Declares three shop screens, each joining a framework base, full screen or window, to the
 * interface it implements. The Ref widgets are bound by name in Describe, and the other fields
 * hold what Bind or a running loan has set. Sequences do the timed work: waiting for a price,
 * delaying the close button and loading a model.
 */
#pragma once

#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

class DragRotation;
struct CharacterConfig;

/// Which currency is short, and the way to its bank and back.
class NotEnoughCurrencyScreen final : public ScreenBase, public INotEnoughCurrencyScreen {
public:
    void Bind(std::function<void()> onCustomBackCallback, ShopGroup shopGroup) override;
    void OnBtnBank();
    void OnBtnBack();
    BackScreenData GetBackScreenData() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnHide() override;

    Ref<Button> m_btnBackNotEnoughCurrency;
    Ref<Button> m_btnBank;
    Ref<Label> m_screenText;

    // Empty means that the ordinary back screen is used.
    std::function<void()> m_onCustomBackCallback;
    // The shop section that the bank button opens.
    ShopGroup m_onBackShopGroup = ShopGroup::Gold;
};

/// The offer to remove advertisements for good; a pop-up despite its name.
class NoAdsScreen final : public WindowBase, public INoAdsScreen {
public:
    void Bind(const Sprite& background, bool isOffer) override;
    void OnBtnRemoveAds();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Gives up after a fixed number of tries, leaving the label's text as it is.
    Sequence ShowPriceWhenReady();
    Sequence ShowCloseLater();
    bool TryShowPrice();
    PurchaseProcessingResult ProcessPurchase(const Product& product);
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason);

    Ref<Image> m_offerBackground;
    Ref<Button> m_btnClose;
    Ref<Button> m_btnRemoveAds;
    Ref<Label> m_txtOfferPrice;
    Ref<Label> m_txtOfferPriceShadow;
    // Empty until Bind; OnDisable then skips the image cache.
    std::string m_spriteNameBackgroundFromCache;
};

/// Lends a random character for an advertisement, and shows it turning.
class RandomCharacterScreen final : public ScreenBase, public IRandomCharacterScreen {
public:
    void OnBtnUnlock();
    // Runs as the reward callback of the advertisement that OnBtnUnlock starts.
    void LendCharacter();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowOfferPanel();
    void StartLoading(const CharacterConfig& character);
    void StopLoading();
    void ClearModel();
    Sequence LoadModel(const CharacterConfig* character);

    Ref<Button> m_btnClose;
    Ref<Button> m_btnUnlock;
    Ref<Button> m_btnPlay;
    Ref<DragRotation> m_dragRotation;
    // Parent of the loaded model, and what dragging turns.
    Ref<Transform> m_parentPreviewCharacter;
    Ref<GameObject> m_goLoadingStatus;
    Ref<Label> m_txtOfferTime;
    Ref<Label> m_txtOfferTimeShadow;
    Ref<GameObject> m_offerPanel;
    Ref<GameObject> m_offerGetPanel;
    Ref<GameObject> m_characterPreviewPanel;
    Ref<Label> m_txtCharacterName;
    Ref<Label> m_txtGetTime;

    // Owned by this screen: ClearModel destroys it and resets this to null.
    Ref<GameObject> m_loadedItemPreviewModel;
    // StopLoading stops and empties it before each new load, so at most one load runs.
    SequenceHandle m_asyncLoadingItemModelProcessing;
    const CharacterConfig* m_itemConfig = nullptr;
};

} // namespace game
