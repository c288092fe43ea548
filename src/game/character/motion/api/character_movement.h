#pragma once

namespace game {

class ICharacterMovement {
public:
    virtual bool IsCrouch() const = 0;
    /// A death switches the character's capsule off, and a revive on again.
    virtual void EnableCollider(bool enable) = 0;

protected:
    ~ICharacterMovement() = default;
};

} // namespace game
