#include "game/ui/store/module.h"

#include "game/ui/store/dialogs/notice_windows.h"
#include "game/ui/store/dialogs/stand_in_dialogs.h"

namespace game {

void RegisterUIStore(Registry& registry) {
    registry.AddComponents<DialogWindow, MessageWindow, StandInDialogs>();
}

} // namespace game
