#pragma once

#include "game/meta/api/offers.h"

namespace game {

/// Chooses among the remote launch offers, and holds the one that the main menu shows.
class IMonetizationManager : public Tracked {
public:
    Event<> OnNewActiveOffer;
    Event<> OnHideActiveOffer;
    Event<> OnNoAdsPurchased;

    /// Counts the launch, once in a run, and answers the offer to open now, if there is one.
    virtual std::optional<Offer> CheckLaunchOffers() = 0;
    /// After an offer was bought; it acts once in a run.
    virtual void CheckNextOffer() = 0;
    virtual void CheckReserveOffer() = 0;

    virtual const Offer* GetActiveOffer() const = 0;
    virtual void SetActiveOffer(Offer offer) = 0;
    /// Whether the active offer is still worth a place in the main menu.
    virtual bool HasPendingOffer() const = 0;
    void HideActiveOffer() const { OnHideActiveOffer(); }

    /// Opens the screen once its picture is there, if `parent` is still active then.
    virtual void OpenNoAdsScreen(GameObject& parent, bool offerMode) = 0;
    virtual void CheckWinScreenOffer(GameObject& parent) = 0;
    void ConfirmNoAdsPurchase() const { OnNoAdsPurchased(); }
};

} // namespace game
