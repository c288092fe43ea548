#pragma once

#include "game/core/prelude.h"

namespace game {

class ICharacterHandler;

/// Turns a character's foot falls into dust and sound, and into noise that bots hear.
class ICharacterFootStepsListener {
public:
    virtual ICharacterHandler* CharacterHandler() const = 0;
    virtual void Bind(ICharacterHandler& character) = 0;

protected:
    ~ICharacterFootStepsListener() = default;
};

} // namespace game
