#pragma once

#include "game/core/prelude.h"

namespace platform {
class CapsuleCollider;
}

namespace game {

class ICharacterHandler;

/// Marks a capsule that attracts the aim assist.
class IAimDetector {
public:
    /// Null for one that marks something else.
    virtual ICharacterHandler* CharacterHandler() const = 0;
    virtual Transform& TargetPoint() const = 0;
    virtual platform::CapsuleCollider& CapsuleCollider() const = 0;

    virtual void Bind(ICharacterHandler& character) = 0;

protected:
    ~IAimDetector() = default;
};

/// Keeps the view on the enemy under the crosshair.
class IAimAssist {
public:
    virtual IAimDetector* DetectedAimTarget() const = 0;
    /// This frame's turn in degrees: x to the right, y up.
    virtual Vector2 AssistVector() const = 0;
    /// From 0 to 1: the share of the look input that reaches the view only through the assist.
    virtual float StaticDirectionInfluenceFactor() const = 0;
    virtual bool EnabledForBot() const = 0;
    virtual void SetEnabledForBot(bool enable) = 0;

    virtual void Bind(ICharacterHandler& character) = 0;
    /// On the client that drives the character.
    virtual void OnFixedUpdate() = 0;
    /// First in the late step.
    virtual void OnUpdate() = 0;

protected:
    ~IAimAssist() = default;
};

} // namespace game
