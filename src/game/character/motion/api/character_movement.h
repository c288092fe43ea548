#pragma once

namespace game {

class ICharacterMovement {
public:
    /// A death switches the character's capsule off, and a revive on again.
    virtual void EnableCollider(bool enable) = 0;

protected:
    ~ICharacterMovement() = default;
};

} // namespace game
