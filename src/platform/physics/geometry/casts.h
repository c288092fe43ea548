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

/// A sphere that overlaps the target where it starts hits at distance 0, with a normal against its direction.
std::optional<SurfacePoint> CastSphere(const Ray& ray, float radius, float length, const Shape& target);

/// Where a capsule that moves in a direction of unit length first touches a convex target. One that touches or overlaps
/// the target from the start is stopped only if it would go deeper.
template <typename Target>
std::optional<SurfacePoint> SweepCapsule(const Capsule& probe, Vector3 direction, float length, const Target& target) {
    constexpr int k_maxSteps = 24;
    constexpr float k_contactGap = 1e-4f;
    constexpr float k_grazing = 1e-3f;

    // The gap is a convex function of the way gone, so following its tangent to zero can never overshoot.
    float travelled = 0;
    for (int step = 1;; ++step) {
        const SurfacePoint nearest = Separation(probe.MovedBy(direction * travelled), target);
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

} // namespace platform
