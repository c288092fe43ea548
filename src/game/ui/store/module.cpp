#include "game/ui/store/module.h"

#include "game/ui/store/dialogs/stand_in_dialogs.h"

namespace game {

void RegisterUIStore(Registry& registry) {
    registry.AddComponents<StandInDialogs>();
}

} // namespace game
