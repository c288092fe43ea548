#pragma once

// An empty window that lets the tutorial run from start to end until the real one exists.

#include "game/app/api/application_state_context.h"
#include "game/app/api/game.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {

class TutorialWindow final : public WindowBase, public ITutorialWindow {};

} // namespace game
