/*
 * Declares the two ad kinds and the module that owns them. The private coroutines give their
 * outcome through events, not to the caller of `TryShow`.
 */
#pragma once

#include "game/meta/api/ads_module.h"

namespace game {

class Interstitial final : public IInterstitial {
public:
    bool IsReadyToShow() const override;
    bool TryShow() override;

private:
    Task<> Show();
};

class Rewarded final : public IRewarded {
public:
    bool IsReadyToShow() const override;
    bool TryShow(std::string placement) override;

private:
    Task<> Show(std::string placement);
};

class AdsModule final : public IAdsModule {
public:
    AdsModule();

    void Initialize() override;
    IInterstitial& Interstitial() override { return m_interstitial; }
    IRewarded& Rewarded() override { return m_rewarded; }

private:
    Task<> StartService();

    // The `game::` is needed because the accessors of the same names hide the types inside this
    // class.
    game::Interstitial m_interstitial;
    game::Rewarded m_rewarded;
};

} // namespace game
