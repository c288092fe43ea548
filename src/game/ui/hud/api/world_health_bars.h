#pragma once

#include "game/core/singleton.h"

// The small health bars over damaged objects of the world. An object takes a bar on its first surviving hit, refreshes
// it after each hit and gives it back when it opens or breaks.

namespace game {

class IHealthReceiver;

/// A bar bound to one object while it holds it.
class WorldHealthBar {
public:
    /// After a hit that the object took; a hit of the local player shows the bar and restarts its fade.
    virtual void UpdateHPBar(const IHealthReceiver& receiver, bool isDamageFromLocalPlayer) = 0;
    virtual WorldHealthBar& Bind(const IHealthReceiver& receiver) = 0;
    /// Back to the pool.
    virtual void Release() = 0;

protected:
    ~WorldHealthBar() = default;
};

/// The one pool of bars in the scene.
class IWorldHealthBars {
public:
    virtual WorldHealthBar* GetHealthBar() = 0;

protected:
    ~IWorldHealthBars() = default;
};

/// Null when the level has no pool.
inline WorldHealthBar* TakeWorldHealthBar(const IHealthReceiver& receiver) {
    IWorldHealthBars* bars = Singleton<IWorldHealthBars>::Get().Get();
    WorldHealthBar* bar = bars ? bars->GetHealthBar() : nullptr;
    return bar ? &bar->Bind(receiver) : nullptr;
}

} // namespace game
