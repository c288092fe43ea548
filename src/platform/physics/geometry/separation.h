#pragma once

#include "platform/physics/geometry/shape.h"

namespace platform {

/// Where a probe meets a surface, or comes nearest to it.
struct SurfacePoint {
    /// Of a separation: the gap, negative by the depth of an overlap. Of a cast: how far the probe went.
    float distance = 0;
    Vector3 point;
    /// Away from the surface, towards the probe.
    Vector3 normal;
};

/// A triangle with its normal, for the many tests of one triangle as something moves beside it.
struct FacedTriangle {
    Triangle triangle;
    Vector3 normal;

    explicit FacedTriangle(const Triangle& triangle) : triangle(triangle), normal(triangle.Normal()) {}
};

/// The exact gap between a capsule and a convex shape. Iterative methods leave noise in the normals of large faces,
/// which a character would feel as bumps.
SurfacePoint Separation(const Capsule& probe, const Capsule& target);
SurfacePoint Separation(const Capsule& probe, const OrientedBox& target);
SurfacePoint Separation(const Capsule& probe, const Triangle& target);
SurfacePoint Separation(const Capsule& probe, const FacedTriangle& target);

/// Whether the capsule touches or overlaps the triangle: `Separation(probe, target).distance <= 0`, found sooner.
bool Overlap(const Capsule& probe, const FacedTriangle& target);
/// Two meshes never overlap.
bool Overlap(const Shape& a, const Shape& b);

} // namespace platform
