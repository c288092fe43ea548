#include "game/pending/module.h"

#include "game/pending/api/built_pieces.h"
#include "game/pending/pending_lobby_screens.h"
#include "game/pending/pending_match_screens.h"
#include "game/pending/stand_in_hit_box.h"

namespace game {

void RegisterPending(Registry& registry) {
    registry.AddComponents<PendingMainMenuScreen, PendingLobbyScreen, PendingPopUp>();
    registry.AddComponents<HUDScreen, MVPScreen, RespawnScreen, SpectatingScreen, TutorialWindow, VersusWindow,
                           WinScreen>();
    registry.AddComponents<StandInHitBox, StandInDamageRelay>();
    registry.AddComponents<PlaceInstantiatedHandle, PieceMarker, BuildingModuleDetectableEntity>();
}

} // namespace game
