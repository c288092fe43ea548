#pragma once

// Empty screens that let a match run from start to end until the real ones exist.

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

class HUDScreen final : public ScreenBase, public IHUDScreen {};
class SpectatingScreen final : public ScreenBase, public ISpectatingScreen {};
class WinScreen final : public ScreenBase, public IWinScreen {};
class MVPScreen final : public ScreenBase, public IMVPScreen {};
class TutorialWindow final : public WindowBase, public ITutorialWindow {};

class RespawnScreen final : public ScreenBase, public IRespawnScreen {
public:
    void Bind(bool, bool) override {}
};

class VersusWindow final : public WindowBase, public IVersusWindow {
public:
    void Bind(bool) override { HideComponent(true); }
    float DurationAnim() const override { return 0; }
};

} // namespace game
