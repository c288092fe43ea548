#pragma once

#include "game/core/values/observable_value.h"

namespace game {

/// A character's side of building.
class IBuildingSystemManager {
public:
    /// Building is open to this character at all.
    ObservableValue<bool> BuildingSystemEnabled;
    ObservableValue<bool> BuildingModeEnabled;
    /// Which piece is selected.
    ObservableValue<int> CurrentPreviewPlaceId;

    virtual bool TryEnableBuildingMode(bool enable) = 0;
    /// Selects the next piece, or the previous one.
    virtual void GotoBuildingByStep(bool forward) = 0;
    /// Previews that piece, entering building mode where needed.
    virtual bool TrySetPreviewPlaceIndexAndSwitchBuldingMode(int index) = 0;

protected:
    ~IBuildingSystemManager() = default;
};

} // namespace game
