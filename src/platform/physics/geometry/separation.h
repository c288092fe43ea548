#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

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
/// Whether the box touches or overlaps the triangle, as a mesh's part.
bool Overlap(const OrientedBox& probe, const Triangle& target);
/// Two meshes never overlap.
bool Overlap(const Shape& a, const Shape& b);

/// What a capsule's nearest point on a triangle is short of its edges: where its axis crosses the face, or the nearer
/// of its ends that lies over the face. `isOverFace` tells whether a point lies within the triangle's edges, seen along
/// its normal. When `untilTouching` and a point touches, or the axis crosses the face, `found` is the answer; otherwise
/// only an edge nearer than `found.distance` can change it.
struct FaceGap {
    SurfacePoint found;
    bool final = false;
    /// Whether both ends of the axis lie on the same side of the face's plane, and neither in it.
    bool oneSide = false;
    /// Which end of the axis `found` lies under, if it is not final: `probe.a` or `probe.b`, or neither.
    enum class End : std::uint8_t { None, A, B } end = End::None;
};

template <typename OverFace>
[[gnu::always_inline]] inline FaceGap NearestOverFace(const Capsule& probe, const FacedTriangle& target,
                                                      bool untilTouching, const OverFace& isOverFace) {
    const Vector3 corner = target.triangle.a;
    const Vector3 normal = target.normal;
    const float heightA = Dot(probe.a - corner, normal);
    const float heightB = Dot(probe.b - corner, normal);
    if (heightA * heightB < 0) {
        const Vector3 crossing = probe.a + (probe.b - probe.a) * (heightA / (heightA - heightB));
        if (isOverFace(crossing))
            return {{std::min(heightA, heightB) - probe.radius, crossing, normal}, true};
    }
    SurfacePoint best{.distance = k_infinity};
    FaceGap::End bestEnd = FaceGap::End::None;
    for (const auto& [end, height, which] :
         {std::tuple{probe.a, heightA, FaceGap::End::A}, std::tuple{probe.b, heightB, FaceGap::End::B}}) {
        if (std::abs(height) - probe.radius < best.distance && isOverFace(end)) {
            best = {std::abs(height) - probe.radius, end - normal * height, height < 0 ? -normal : normal};
            bestEnd = which;
        }
        if (untilTouching && best.distance <= 0)
            return {best, true};
    }
    return {best, false, heightA * heightB > 0, bestEnd};
}

} // namespace platform
