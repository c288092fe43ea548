#pragma once

#include "game/core/prelude.h"

// Stands in for the HUD's health bars over damaged objects, which hand none out yet.

namespace game {

class IHealthReceiver;

/// A bar that the HUD shows over one object while it is held.
struct WorldHealthBar : Tracked {};

inline WorldHealthBar* TakeWorldHealthBar(const IHealthReceiver&) {
    return nullptr;
}

/// `fadeAsLocalPlayer` shows the hit as the player's own.
inline void RefreshWorldHealthBar(WorldHealthBar&, bool /*fadeAsLocalPlayer*/) {}

inline void ReleaseWorldHealthBar(WorldHealthBar&) {}

} // namespace game
