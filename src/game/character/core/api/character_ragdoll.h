#pragma once

#include "game/core/prelude.h"

namespace platform {
class Collider;
}

namespace game {

class ICharacterHandler;

/// The body's rigid bodies, which take over from the animator at death.
class ICharacterRagdoll {
public:
    virtual ICharacterHandler* CharacterHandler() const = 0;
    virtual void Bind(ICharacterHandler& character) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void EnableRagdoll(bool enable) = 0;
    /// Melee sweeps skip the swinger's own body.
    virtual bool IsMyCollider(const platform::Collider& collider) const = 0;

protected:
    ~ICharacterRagdoll() = default;
};

} // namespace game
