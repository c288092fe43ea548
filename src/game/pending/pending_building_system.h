#pragma once

#include "game/world/api/building_system_manager.h"
#include "platform/base/ref.h"

namespace game {

/// Holds the place of a character's building system until there is one: it never enters building mode, and its
/// selection changes only when a test sets it.
class PendingBuildingSystem final : public Tracked, public IBuildingSystemManager {
public:
    bool TryEnableBuildingMode(bool) override { return false; }
    void GotoBuildingByStep(bool) override {}
    bool TrySetPreviewPlaceIndexAndSwitchBuldingMode(int) override { return false; }
};

} // namespace game
