#pragma once

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/api/store_windows.h"

// These stand in for the lobby's screens and windows, so that the code which shows them runs.

namespace game {

/// Closes at once.
class PendingPopUp final : public WindowBase,
                           public IPremiumWindow,
                           public ISocialWindow,
                           public INewbiePackOfferWindow,
                           public IStarterPackOfferWindow {
    void Bind(std::string_view) override {}
    void Bind(const Sprite&) override {}
    void FrameStep() override { HideComponent(true); }
};

} // namespace game
