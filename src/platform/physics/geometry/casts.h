#pragma once

#include <optional>

#include "platform/physics/geometry/separation.h"

namespace platform {

/// A ray, with a direction of unit length, misses back faces and whatever it starts inside.
std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const Capsule& target);
std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const OrientedBox& target);
std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const Triangle& target);
std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const PlacedMesh& target);
std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const Shape& target);

/// Whether a ray goes straight down from no higher than the lower end of an upright capsule's axis, and so misses it.
bool LeavesFromBelow(const Ray& ray, const Capsule& target);

/// A sphere that overlaps the target where it starts hits at distance 0, with a normal against its direction.
std::optional<SurfacePoint> CastSphere(const Ray& ray, float radius, float length, const Shape& target);

/// The most steps a capsule's sweep takes; each goes as far as the gap at least.
inline constexpr int k_sweepSteps = 24;

/// The loop of a capsule's sweep, with `gapAt(moved)` the separation of the capsule moved so far along its way.
template <typename GapAt>
std::optional<SurfacePoint> SweepByGaps(const Capsule& probe, Vector3 direction, float length, const GapAt& gapAt) {
    constexpr int k_maxSteps = k_sweepSteps;
    constexpr float k_contactGap = 1e-4f;
    constexpr float k_grazing = 1e-3f;

    // The gap is a convex function of the way gone, so following its tangent to zero can never overshoot.
    float travelled = 0;
    for (int step = 1;; ++step) {
        const SurfacePoint nearest = gapAt(probe.MovedBy(direction * travelled));
        const float approach = -Dot(nearest.normal, direction);
        if (!(approach > k_grazing))
            return std::nullopt;
        travelled += std::max(nearest.distance, 0.0f) / approach;
        if (travelled > length)
            return std::nullopt;
        if (nearest.distance <= k_contactGap || step == k_maxSteps)
            return SurfacePoint{travelled, nearest.point, nearest.normal};
    }
}

/// Where a capsule that moves in a direction of unit length first touches a convex target. One that touches or overlaps
/// the target from the start is stopped only if it would go deeper.
template <typename Target>
std::optional<SurfacePoint> SweepCapsule(const Capsule& probe, Vector3 direction, float length, const Target& target) {
    return SweepByGaps(probe, direction, length, [&](const Capsule& moved) { return Separation(moved, target); });
}

/// The same, with what the triangle alone decides worked out once for all the sweep's gaps.
std::optional<SurfacePoint> SweepCapsule(const Capsule& probe, Vector3 direction, float length,
                                         const FacedTriangle& target);
std::optional<SurfacePoint> SweepCapsule(const Capsule& probe, Vector3 direction, float length, const Triangle& target);

} // namespace platform
