#pragma once

#include "game/app/api/game.h"
#include "game/app/api/game_core_handle.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

/// The wheel from which the local user picks dances and stickers; null without a HUD, as in a level loaded alone.
inline IEmotionsMenu* HUDEmotionsMenu() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().HasUI())
        return nullptr;
    IHUDScreen* hud = UI().Get<IHUDScreen>();
    return hud ? &hud->EmotionsMenu() : nullptr;
}

} // namespace game
