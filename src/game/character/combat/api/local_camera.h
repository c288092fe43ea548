#pragma once

#include "game/core/values/observable_value.h"

namespace platform {
class Camera;
}

namespace game {

struct CharacterData;

/// The camera that the player looks through during a match.
class ILocalCamera {
public:
    /// Null while the local user has no character.
    static ILocalCamera* Current();

    /// Whom it follows.
    ObservableValue<CharacterData*> SpectatedCharacterData;

    virtual CharacterData* CharacterOwnerData() const = 0;
    virtual platform::Camera& Camera() const = 0;

    virtual void Bind(CharacterData& owner) = 0;
    /// False for a record whose character is gone.
    virtual bool TrySwitchCameraToCharacter(CharacterData& character) = 0;
    virtual void ReturnCameraToLocalCharacter() = 0;
    /// After the own character's camera has had its late step.
    virtual void OnLateUpdate() = 0;

protected:
    ~ILocalCamera() = default;
};

} // namespace game
