#pragma once

#include <optional>
#include <span>

#include "platform/physics/collider.h"
#include "platform/physics/query_filter.h"

namespace platform {

class NearbySolids;
class ObstacleCache;
class PhysicsScene;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// Questions about the colliders as they stand now: `Service<Physics>()`. None allocates.
///
/// A ray hits no back face, nothing that it starts inside, and each collider at most once; its direction need not be of
/// unit length. Queries with a buffer fill it nearest first, drop what does not fit, and return the filled part.
class Physics {
public:
    Physics();

    std::optional<RaycastHit> Raycast(const Ray& ray, float length, QueryFilter filter = {}) const;
    std::span<RaycastHit> RaycastAll(const Ray& ray, float length, std::span<RaycastHit> buffer,
                                     QueryFilter filter = {}) const;
    std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, QueryFilter filter = {}) const;

    /// What the sphere overlaps at its start is hit at distance 0.
    std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float length, QueryFilter filter = {}) const;
    std::span<RaycastHit> SphereCastAll(const Ray& ray, float radius, float length, std::span<RaycastHit> buffer,
                                        QueryFilter filter = {}) const;

    std::span<Collider*> OverlapSphere(Vector3 center, float radius, std::span<Collider*> buffer,
                                       QueryFilter filter = {}) const;
    /// `a` and `b` are the centres of the two caps.
    std::span<Collider*> OverlapCapsule(Vector3 a, Vector3 b, float radius, std::span<Collider*> buffer,
                                        QueryFilter filter = {}) const;
    std::span<Collider*> OverlapBox(Vector3 center, Vector3 halfSize, Quaternion rotation, std::span<Collider*> buffer,
                                    QueryFilter filter = {}) const;
    bool CheckSphere(Vector3 center, float radius, QueryFilter filter = {}) const;

    /// `OverlapCapsule` and `Raycast` asked together, each answered as it would be alone: where the filter names a
    /// character, the solids kept around it are looked through once for both.
    struct OverlapAndHit {
        std::span<Collider*> overlapping;
        std::optional<RaycastHit> hit;
    };
    OverlapAndHit OverlapCapsuleAndRaycast(Vector3 a, Vector3 b, float radius, std::span<Collider*> buffer,
                                           const Ray& ray, float length, QueryFilter filter) const;

    /// Whether colliders on two layers stop each other and raise events. Queries ignore this.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    /// The solid colliders that belong to no character and no dynamic body. Valid until the scene next changes.
    struct Scenery {
        const Collider* collider;
        const Shape* shape;
    };
    std::vector<Scenery> FindScenery(LayerMask layers) const;

    /// The calling thread's processor time in the solver and the triggers since the world began.
    double StepSeconds() const;

private:
    static ObstacleCache* KeptTrianglesNear(const QueryFilter& filter);
    static NearbySolids* KeptSolidsNear(const QueryFilter& filter);
    std::span<Collider*> Overlapping(const Shape& shape, std::span<Collider*> buffer, QueryFilter filter) const;

    PhysicsScene& m_scene;
};

} // namespace platform
