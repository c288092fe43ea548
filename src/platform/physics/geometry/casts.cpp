#include "platform/physics/geometry/casts.h"

#include <cmath>

#include "platform/physics/internal/mesh_tree.h"

namespace platform {
namespace {

/// How far outside a triangle, in parts of its size, a ray still hits: none may slip between two neighbours.
constexpr double k_edgeAllowance = 1e-6;

/// A ray from kilometres away has too few bits left for the size of a triangle.
struct PreciseVector {
    double x, y, z;

    PreciseVector(double x, double y, double z) : x(x), y(y), z(z) {}
    PreciseVector(Vector3 v) : x(v.x), y(v.y), z(v.z) {}

    PreciseVector Minus(PreciseVector v) const { return {x - v.x, y - v.y, z - v.z}; }
    PreciseVector Cross(PreciseVector v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
    double Dot(PreciseVector v) const { return x * v.x + y * v.y + z * v.z; }
};

/// The nearest of `cast(triangle, length)` over the triangles within `radius` of the ray.
template <typename Cast>
std::optional<SurfacePoint> CastAtMesh(const Ray& ray, float radius, float length, const PlacedMesh& mesh, Cast cast) {
    const auto search = [&](BoxSweep& sweep, const auto& visit) {
        mesh.tree->Tree().ForEach(sweep, [&](const Triangle& local) { visit(mesh.ToWorld(local)); });
    };
    return NearestCast(SweepInMesh(ray, radius, length, mesh), search, cast);
}

} // namespace

// It goes away from the capsule all the way: that end is the nearest point of the axis, and the separation's normal
// there points down or level in whatever rounding, so that the sweep would stop at its first gap without a hit.
bool LeavesFromBelow(const Ray& ray, const Capsule& target) {
    return ray.direction.x == 0 && ray.direction.z == 0 && ray.direction.y < 0 && target.a.x == target.b.x &&
           target.a.z == target.b.z && target.a.y <= target.b.y && ray.origin.y <= target.a.y;
}

std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const Capsule& target) {
    // A character's ray down from its feet passes its own capsule so.
    if (LeavesFromBelow(ray, target))
        return std::nullopt;
    const Capsule point{ray.origin, ray.origin, 0};
    if (Separation(point, target).distance <= 0)
        return std::nullopt;
    return SweepCapsule(point, ray.direction, length, target);
}

std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const OrientedBox& target) {
    const Vector3 origin = target.ToLocal(ray.origin);
    const Vector3 direction = target.ToLocalDirection(ray.direction);
    float enter = 0;
    float leave = length;
    int enteredAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > target.halfSize[axis])
                return std::nullopt;
            continue;
        }
        const float farFace = std::copysign(target.halfSize[axis], direction[axis]);
        const float toNearFace = (-farFace - origin[axis]) / direction[axis];
        leave = std::min(leave, (farFace - origin[axis]) / direction[axis]);
        if (toNearFace >= enter) {
            enter = toNearFace;
            enteredAxis = axis;
        }
    }
    if (enteredAxis < 0 || enter > leave)
        return std::nullopt;
    const float side = direction[enteredAxis] > 0 ? -1 : 1;
    Vector3 point = origin + direction * enter;
    point[enteredAxis] = target.halfSize[enteredAxis] * side;
    return SurfacePoint{enter, target.ToWorld(point), target.axes[enteredAxis] * side};
}

std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const Triangle& target) {
    const PreciseVector ab = PreciseVector(target.b).Minus(target.a);
    const PreciseVector ac = PreciseVector(target.c).Minus(target.a);
    const PreciseVector fromCorner = PreciseVector(ray.origin).Minus(target.a);
    const PreciseVector normal = ab.Cross(ac);
    const double facing = -normal.Dot(ray.direction);
    if (facing <= 0)
        return std::nullopt;
    const PreciseVector moment = fromCorner.Cross(ray.direction);
    const double u = ac.Dot(moment) / facing;
    const double v = -ab.Dot(moment) / facing;
    const double distance = fromCorner.Dot(normal) / facing;
    if (u < -k_edgeAllowance || v < -k_edgeAllowance || u + v > 1 + k_edgeAllowance || distance < 0 ||
        distance > length)
        return std::nullopt;
    const Vector3 point =
        target.a + (target.b - target.a) * static_cast<float>(u) + (target.c - target.a) * static_cast<float>(v);
    return SurfacePoint{static_cast<float>(distance), point, target.Normal()};
}

std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const PlacedMesh& target) {
    return CastAtMesh(ray, 0, length, target,
                      [&](const Triangle& triangle, float within) { return CastRay(ray, within, triangle); });
}

std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const Shape& target) {
    return std::visit([&](const auto& actual) { return CastRay(ray, length, actual); }, target);
}

std::optional<SurfacePoint> CastSphere(const Ray& ray, float radius, float length, const Shape& target) {
    const Capsule sphere{ray.origin, ray.origin, radius};
    if (Overlap(sphere, target))
        return SurfacePoint{0, ray.origin, -ray.direction};
    const auto sweep = [&](const auto& part, float within) {
        return SweepCapsule(sphere, ray.direction, within, part);
    };
    if (const auto* mesh = std::get_if<PlacedMesh>(&target))
        return CastAtMesh(ray, radius, length, *mesh, sweep);
    if (const auto* box = std::get_if<OrientedBox>(&target))
        return sweep(*box, length);
    return sweep(std::get<Capsule>(target), length);
}

} // namespace platform
