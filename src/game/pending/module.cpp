/*
 * Adds the placeholder lobby screen's component type to the given registry.
 */
#include "game/pending/module.h"

#include "game/pending/pending_lobby_screens.h"

namespace game {

void RegisterPending(Registry& registry) {
    registry.AddComponents<PendingLobbyScreen>();
}

} // namespace game
