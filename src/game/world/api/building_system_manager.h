#pragma once

#include "game/core/values/observable_value.h"

namespace game {

class ICharacterHandler;

/// A character's side of building: the building mode, the chosen piece kind and its preview. Only the local player's
/// own character builds; other copies mirror the chosen kind.
class IBuildingSystemManager {
public:
    /// Raised with the preview's object when the preview moves to another cell.
    Event<GameObject&> OnChangePositionPlaceOnGridEvent;
    /// Building is open to this character at all.
    ObservableValue<bool> BuildingSystemEnabled;
    ObservableValue<bool> BuildingModeEnabled;
    /// Which piece is selected.
    ObservableValue<int> CurrentPreviewPlaceId;

    virtual ICharacterHandler* CharacterHandler() const = 0;
    virtual bool CurrentPreviewPlaceIsMoved() const = 0;
    /// The preview has stood a whole physics step in its cell, so its test speaks of that cell.
    virtual bool CurrentPreviewPlaceIsAlignedToConnector() const = 0;
    virtual bool CurrentPreviewIsExistsAnyAllowConnection() const = 0;

    /// Makes the local user's previews.
    virtual void OnAwake() = 0;
    virtual IBuildingSystemManager& Bind(ICharacterHandler& character) = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnInputUpdated() = 0;

    virtual bool TryEnableBuildingMode(bool enable) = 0;
    /// Selects the next piece, or the previous one.
    virtual void GotoBuildingByStep(bool forward) = 0;
    /// Turns the preview by its step, one way or the other.
    virtual bool TryRotatePlace(bool nextRotate) = 0;
    /// Previews that piece, entering building mode where needed; the piece already shown leaves building mode.
    virtual bool TrySetPreviewPlaceIndexAndSwitchBuldingMode(int index) = 0;

protected:
    ~IBuildingSystemManager() = default;
};

} // namespace game
