#include "game/ui/store/module.h"

#include "game/ui/store/dialogs/notice_windows.h"
#include "game/ui/store/dialogs/stand_in_dialogs.h"
#include "game/ui/store/rewards/reward_window.h"

namespace game {

void RegisterUIStore(Registry& registry) {
    registry.AddComponents<DialogWindow, MessageWindow, StandInDialogs>();
    registry.AddComponents<RarityInfo, ChestInsideColors, ChestVisualizationManager, CurrencyVisualizationManager>();
    registry.AddComponents<ImageProgressBar, CardVisualizationManager, SimpleCardVisualization>();
    registry.AddComponents<RewardColumnsVisualizationManager, RewardPreviewLoader, ShakeEffect>();
    registry.AddComponents<RewardManager, RewardWindow>();
}

} // namespace game
