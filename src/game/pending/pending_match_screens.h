#pragma once

// Empty screens that let a match run from start to end until the real ones exist.

#include "game/app/api/application_state_context.h"
#include "game/app/api/game.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

class SpectatingScreen final : public ScreenBase, public ISpectatingScreen {};

/// Passes on to the win screen after a moment, as its Continue would.
class MVPScreen final : public ScreenBase, public IMVPScreen {
    void OnShow() override { Start(Continue()); }

    Sequence Continue() {
        co_await RealSeconds(3);
        UI().Show<IWinScreen>(/*instantly=*/true);
    }
};

} // namespace game
