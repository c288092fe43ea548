#pragma once

// Empty screens that let a match run from start to end until the real ones exist.

#include "game/app/api/application_state_context.h"
#include "game/app/api/game.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

/// Frees the mouse; the back action returns to the match.
class PauseScreen final : public ScreenBase, public IPauseScreen {};
class SpectatingScreen final : public ScreenBase, public ISpectatingScreen {};
class TutorialWindow final : public WindowBase, public ITutorialWindow {};

/// Passes on to the lobby after a moment.
class PendingResultScreen : public ScreenBase {
    void OnShow() override { Start(Leave()); }

    Sequence Leave() {
        co_await RealSeconds(3);
        Game::State().TransitionToLobby({.playMainMenuMusic = true});
    }
};

class WinScreen final : public PendingResultScreen, public IWinScreen {};
class MVPScreen final : public PendingResultScreen, public IMVPScreen {};

/// Offers no choice of weapon: it hands the player straight back to the fight.
class RespawnScreen final : public ScreenBase, public IRespawnScreen {
public:
    void Bind(bool, bool) override {}

private:
    void OnShow() override { Start(PassOn()); }

    Sequence PassOn() {
        co_await NextFrame();
        UI().Show<IHUDScreen>();
    }
};

class VersusWindow final : public WindowBase, public IVersusWindow {
public:
    void Bind(bool) override { HideComponent(true); }
    float DurationAnim() const override { return 0; }
};

} // namespace game
