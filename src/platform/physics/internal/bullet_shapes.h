#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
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
/// The solver's pairs of the moving shapes' parts and the fixed meshes, which hand the solver only the triangles that a
/// part may touch, and of the parts and those triangles. The dispatcher asks the pairs' maker it returns for as long as
/// it steps, so the maker lives as long as the dispatcher's configuration, whose solver of penetrations it uses.
[[nodiscard]] std::unique_ptr<btCollisionAlgorithmCreateFunc>
MakePairsOfPartsAndMeshes(btCollisionDispatcher& dispatcher);

} // namespace platform
