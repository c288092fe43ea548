#pragma once

#include "game/ui/hud/api/world_health_bars.h"
#include "game/world/api/damage_receiver.h"

namespace game {

/// Takes a hit off an object's health through `subtract`, which tells whether the hit was taken, with the object's bar
/// above it. A hit that breaks the object needs no bar; one that leaves it standing takes a bar if it has none, and
/// the bar shows the health after every hit taken.
template <class Subtract>
void SubtractShowingBar(const IHealthReceiver& object, Ref<WorldHealthBar>& bar, float damage, bool fadeAsLocalPlayer,
                        Subtract subtract) {
    if (object.Health() - damage > 0 && !bar)
        bar = TakeWorldHealthBar(object);
    if (subtract())
        if (WorldHealthBar* shown = bar)
            shown->UpdateHPBar(object, fadeAsLocalPlayer);
}

} // namespace game
