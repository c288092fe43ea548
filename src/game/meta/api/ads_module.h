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

    /// Shows one at `placement` for `owner`, and runs `onEarned` if it is watched to its end. Nothing is shown, and
    /// false answered, while none is ready to show; none is while one shows, so one advertisement pays once. The wait
    /// is the owner's handler of `OnShowedEvent`: the owner's `RemoveAll` there gives it up, and it goes with the
    /// owner.
    bool Watch(const Tracked& owner, std::string placement, std::function<void()> onEarned);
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
