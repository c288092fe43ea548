/*
 * Declares the manager that holds the active offer and decides when offers are shown.
 */
#pragma once

#include "game/meta/api/monetization_manager.h"

namespace game {

class MonetizationManager final : public IMonetizationManager {
public:
    std::optional<Offer> CheckLaunchOffers() override;
    void CheckNextOffer() override;
    void CheckReserveOffer() override;

    // Null until an offer is set. A later SetActiveOffer overwrites the same object, so copy what
    // must last.
    const Offer* GetActiveOffer() const override { return m_activeOffer ? &*m_activeOffer : nullptr; }
    void SetActiveOffer(Offer offer) override;
    bool HasPendingOffer() const override;

    void OpenNoAdsScreen(GameObject& parent, bool offerMode) override;
    void CheckWinScreenOffer(GameObject& parent) override;

private:
    std::optional<Offer> m_activeOffer;
    bool m_canShowNextOffer = true;
};

} // namespace game
