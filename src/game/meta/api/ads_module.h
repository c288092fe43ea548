#pragma once

#include "game/core/values/observable_value.h"

namespace game {

/// The advertisement between matches, at most once in the remote interval.
class IInterstitial : public Tracked {
public:
    /// It has closed (true), or could not be shown.
    Event<bool> OnShowedEvent;

    virtual bool IsReadyToShow() const = 0;
    virtual bool TryShow() = 0;
};

/// An advertisement that the player asks for.
class IRewarded : public Tracked {
public:
    /// Raised once for each that was shown: whether the reward is earned.
    Event<bool> OnShowedEvent;
    Event<> OnLoadedEvent;

    virtual bool IsReadyToShow() const = 0;
    virtual bool TryShow(std::string placement) = 0;
};

class IAdsModule : public Tracked {
public:
    ObservableValue<bool> IsInitialized;
    bool idfaTrackingEnabled = false;

    virtual void Initialize() = 0;
    virtual IInterstitial& Interstitial() = 0;
    virtual IRewarded& Rewarded() = 0;
};

} // namespace game
