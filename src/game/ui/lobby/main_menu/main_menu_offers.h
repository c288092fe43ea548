#pragma once

#include "game/meta/api/image_cache.h"
#include "game/meta/api/offers.h"
#include "game/meta/api/offers_system.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class Label;
class Sprite;
} // namespace platform

namespace game {

class GameObjectPool;
class MainMenuOfferCarousel;
class SyncTimer;
class UITimer;

/// One page dot under the offer cards.
class OfferSelector final : public Component {
public:
    void SwitchState(bool enabled);

    void Describe(Fields& fields) override;

private:
    Ref<GameObject> m_activeState;
    Ref<GameObject> m_nonActiveState;
};

/// A card of the main menu's offer rotation. A tap opens its pack's window; a horizontal swipe turns the carousel.
class MainMenuPreviewOffer final : public Component, public IPressListener, public IDragListener {
public:
    void Bind(MainMenuOfferCarousel& carousel) { m_mainMenuOfferCarousel = &carousel; }
    /// Shown and operable, or faded out and letting the pointer through to the card that is shown.
    void SwitchState(bool enabled);
    void InitTimer(SyncTimer& timer);
    void OpenOffer() const;

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnBeginDrag(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData&) override { ResetGesture(); }

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { ResetGesture(); }
    /// False while the card is faded out, or a group above it (the menu during its pop-ups) locks it.
    bool TakesGestures() const;
    void BeginGesture(Vector2 position);
    void ResetGesture();

    Ref<UITimer> m_uiTimer;
    Ref<Button> m_btnClick;
    OfferID m_offerID = OfferID::None;
    Ref<CanvasGroup> m_selfCanvasGroup;
    bool m_isOldOffer = false;
    float m_swipeThreshold = 100;
    float m_maxVerticalDeviation = 50;

    Vector2 m_touchStartPos;
    bool m_gestureStarted = false;
    bool m_swipeDetected = false;
    bool m_clickPossibleState = false;
    Ref<MainMenuOfferCarousel> m_mainMenuOfferCarousel;
};

/// The main menu's offers: the active launch offer's card and the two packs' cards, one shown at a time, turned every
/// `switchInterval` seconds or by a swipe, with a dot for each. Once a run it also counts the launch for the launch
/// offers and opens the one that is due.
class MainMenuOfferCarousel final : public Component {
public:
    void OpenCurrentOffer();
    void SwitchToNextOffer();
    /// +1 or -1, wrapping at both ends.
    void SwitchToNextOffer(int direction);
    /// Rebuilds the rotation from what may be offered now.
    void UpdateUI();
    void OnNewActiveOffer();
    void OnHideActiveOffer();
    /// Opens the launch-offer window once its picture is there, unless the player owns all that it sells.
    void ShowOffer(const Offer& offer, bool fromMainMenu);
    void DisplayOffer(const Sprite& picture, std::string_view text);

    std::span<const Ref<MainMenuPreviewOffer>> OffersInPool() const { return m_offersInPool; }
    /// The card that is shown, or null with none in rotation.
    const MainMenuPreviewOffer* ShownOffer() const;
    int DotCount() const { return static_cast<int>(m_allOfferSelectors.size()); }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckOffers();
    void ClearState();
    void ShowCard(int index);
    bool IsOfferSlotShowing() const;
    bool IsInRotation(const MainMenuPreviewOffer& card) const;
    Sequence AutoSwitch();
    Sequence EndWaitIfPictureFails(Ref<ImageCache::HandlerLoader> picture);
    void OpenLaunchOfferWindow(const Offer& offer, const Sprite& picture, bool fromMainMenu) const;

    Ref<MainMenuPreviewOffer> m_starterPackOffer;
    Ref<MainMenuPreviewOffer> m_newbiePackOffer;
    Ref<MainMenuPreviewOffer> m_remoteOffer;
    float m_switchInterval = 10;
    Ref<GameObjectPool> m_poolOfferSelectors;
    Ref<Image> m_currentOffer;
    Ref<Label> m_currentOfferText;
    Ref<Button> m_btnOffer;

    std::vector<Ref<MainMenuPreviewOffer>> m_offersInPool;
    std::vector<Ref<OfferSelector>> m_allOfferSelectors;
    int m_currentIdOfferShowed = 0;
    SequenceHandle m_autoSwitch;
};

} // namespace game
