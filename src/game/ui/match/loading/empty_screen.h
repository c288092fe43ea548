#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

/// Leaves nothing but the world to see: it also hides the displays that the screens of a match share.
class EmptyScreen final : public ScreenBase, public IEmptyScreen {
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
