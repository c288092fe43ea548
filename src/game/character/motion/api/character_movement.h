#pragma once

namespace game {

class ICharacterMovement {
public:
    /// Degrees for a unit of look input, and the rate at which the body follows.
    virtual float RotationSpeedY() const = 0;
    virtual float RotationSmoothingY() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsCrouch() const = 0;
    /// A death switches the character's capsule off, and a revive on again.
    virtual void EnableCollider(bool enable) = 0;

protected:
    ~ICharacterMovement() = default;
};

} // namespace game
