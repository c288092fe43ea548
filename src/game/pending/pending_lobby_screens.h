#pragma once

#include "game/app/api/game.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/match/api/match_screens.h"

// These stand in for the lobby's screens, so that the code which shows them runs.

namespace game {

/// Passes straight on to the main menu.
class PendingLobbyScreen final : public ScreenBase, public IShopScreen, public IRandomCharacterScreen {
    void Bind(ShopGroup, std::function<void()>) override {}
    void SwitchGroupEvent(ShopGroup) override {}
    void FrameStep() override { UI().Show<IMainMenuScreen>(true); }
};

} // namespace game
