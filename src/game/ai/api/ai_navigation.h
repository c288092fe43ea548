#pragma once

#include "game/core/prelude.h"

namespace game {

/// A bot's path follower, which turns a path on the navigation mesh into move input.
class IAINavigation {
public:
    virtual bool IsFollowingPath() const = 0;
    /// The corner that it heads for.
    virtual Vector3 NextPosition() const = 0;
    virtual Vector3 Destination() const = 0;
    /// This frame's move input: x to the right, y forward.
    virtual Vector2 CalculatedInputMove() const = 0;
    virtual void OnDestroy() = 0;
    virtual void OnTick(float deltaTime) = 0;
    virtual bool SetDestination(Vector3 newDestination, float stopDist, bool waitSight) = 0;
    virtual bool TryFindNearestPoint(Vector3 originPos, float searchRange, Vector3& outFoundPosition) = 0;
    virtual void StopMovement() = 0;

protected:
    ~IAINavigation() = default;
};

} // namespace game
