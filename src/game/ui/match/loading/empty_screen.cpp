/*
 * Hides the shared in-game displays while the screen is enabled and shows them again afterwards,
 * provided the core and its UI still exist.
 */
#include "game/ui/match/loading/empty_screen.h"

#include "game/app/api/game.h"
#include "game/ui/framework/api/ui_manager.h"

namespace game {

void EmptyScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().TryEnableVisibleForInGameCommonDisplays(false);
}

void EmptyScreen::OnDisable() {
    ScreenBase::OnDisable();
    if (Game::HasCoreHandle() && Game::CoreHandle().HasUI())
        UI().TryEnableVisibleForInGameCommonDisplays(true);
}

} // namespace game
