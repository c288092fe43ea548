#pragma once

#include "game/data/api/character_data.h"
#include "platform/rooms/network_view.h"

namespace game {

/// Negative damage would heal and a NaN would poison the health for good.
inline bool IsValidDamage(float damage) {
    return std::isfinite(damage) && damage >= 0;
}

/// Whether the sender of a message may speak for that character: the client that drives it.
inline bool SenderControls(const CharacterData& source, const Player& sender) {
    const Player* controller = source.networkView ? source.networkView->Owner() : source.owner.Get();
    return controller == &sender;
}

} // namespace game
