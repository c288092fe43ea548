#pragma once

#include "game/core/values/observable_value.h"

namespace game {

struct CharacterData;

/// The camera that the player looks through during a match.
class ILocalCamera {
public:
    /// Whom it follows.
    ObservableValue<CharacterData*> SpectatedCharacterData;

    virtual void ReturnCameraToLocalCharacter() = 0;

protected:
    ~ILocalCamera() = default;
};

} // namespace game
