#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/geometry/shape.h"

namespace platform {

/// A collider's shape as the solver takes it, with its pose in the world.
struct BulletShape {
    std::unique_ptr<btCollisionShape> shape;
    btTransform pose;
};

BulletShape MakeFixedShape(const Shape& shape);
/// A mesh becomes its convex hull, and nothing is too small to be stopped by the ground.
BulletShape MakeMovingShape(const Shape& shape);

} // namespace platform
