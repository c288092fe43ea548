#pragma once

#include <array>
#include <memory>
#include <variant>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {

class MeshTree;

/// All points within `radius` of the segment from `a` to `b`; a sphere when the two are equal.
struct Capsule {
    Vector3 a;
    Vector3 b;
    float radius = 0;

    Capsule MovedBy(Vector3 offset) const { return {a + offset, b + offset, radius}; }
};

struct OrientedBox {
    Vector3 center;
    Vector3 halfSize;
    std::array<Vector3, 3> axes;

    OrientedBox(Vector3 center, Vector3 halfSize, const Quaternion& rotation);

    Vector3 ToLocalDirection(Vector3 v) const { return {Dot(v, axes[0]), Dot(v, axes[1]), Dot(v, axes[2])}; }
    Vector3 ToWorldDirection(Vector3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }
    Vector3 ToLocal(Vector3 point) const { return ToLocalDirection(point - center); }
    Vector3 ToWorld(Vector3 point) const { return center + ToWorldDirection(point); }
    /// Bits 0, 1 and 2 of a corner's index choose the positive side of x, y and z.
    std::array<Vector3, 8> Corners() const;
};

struct Triangle {
    Vector3 a;
    Vector3 b;
    Vector3 c;

    /// Out of the front; zero for a triangle without area.
    Vector3 Normal() const;
};

/// A mesh set down in the world. It is a surface: nothing is inside it.
struct PlacedMesh {
    std::shared_ptr<const MeshTree> tree;
    /// The mesh's own origin and axes; `halfSize` is its scale, of which no part is zero.
    OrientedBox frame;

    Vector3 ToLocalDirection(Vector3 v) const;
    Vector3 ToLocal(Vector3 point) const { return ToLocalDirection(point - frame.center); }
    Bounds ToLocal(const Bounds& bounds) const;
    Triangle ToWorld(const Triangle& triangle) const;
};

/// A collider as it stands in the world.
using Shape = std::variant<Capsule, OrientedBox, PlacedMesh>;
/// What shapes are made of, and what the exact tests work on.
using Convex = std::variant<Capsule, OrientedBox, Triangle>;

Bounds BoundsOf(const Capsule& capsule);
Bounds BoundsOf(const OrientedBox& box);
Bounds BoundsOf(const Triangle& triangle);
Bounds BoundsOf(const PlacedMesh& mesh);
Bounds BoundsOf(const Shape& shape);

/// Appends the convex parts of a shape that may reach into `bounds`. Safe on any thread.
void AppendConvexParts(const Shape& shape, const Bounds& bounds, std::vector<Convex>& parts);

} // namespace platform
