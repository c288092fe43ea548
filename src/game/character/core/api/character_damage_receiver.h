#pragma once

#include "game/world/api/damage_receiver.h"

namespace game {

class ICharacterHandler;

/// A body part.
class ICharacterDamageReceiver : public IDamageReceiver {
public:
    virtual ICharacterHandler* CharacterHandler() const = 0;

protected:
    ~ICharacterDamageReceiver() = default;
};

} // namespace game
