#include "game/pending/module.h"

#include "game/pending/pending_lobby_screens.h"
#include "game/pending/pending_match_screens.h"

namespace game {

void RegisterPending(Registry& registry) {
    registry.AddComponents<PendingLobbyScreen, PendingPopUp>();
    registry.AddComponents<TutorialWindow>();
}

} // namespace game
