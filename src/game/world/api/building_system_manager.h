#pragma once

#include "game/core/values/observable_value.h"

namespace game {

/// A character's side of building.
class IBuildingSystemManager {
public:
    /// Which piece is selected.
    ObservableValue<int> CurrentPreviewPlaceId;

    virtual bool TryEnableBuildingMode(bool enable) = 0;

protected:
    ~IBuildingSystemManager() = default;
};

} // namespace game
