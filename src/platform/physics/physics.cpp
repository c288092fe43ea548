#include "platform/physics/physics.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/geometry/casts.h"
#include "platform/physics/internal/obstacle_cache.h"
#include "platform/physics/internal/physics_scene.h"

namespace platform {
namespace {

/// Beyond any level; callers pass billions to mean "no limit".
constexpr float k_longestCast = 20000;

/// Keeps the nearest items in a caller's buffer, in order.
template <typename Item, typename DistanceOf>
class NearestFirst {
public:
    NearestFirst(std::span<Item> buffer, DistanceOf distanceOf) : m_buffer(buffer), m_distanceOf(distanceOf) {}

    bool IsFull() const { return m_count == m_buffer.size(); }
    std::span<Item> Items() const { return m_buffer.first(m_count); }

    void Offer(const Item& item) {
        const auto place = std::ranges::upper_bound(Items(), m_distanceOf(item), {}, m_distanceOf);
        if (place == m_buffer.end())
            return;
        m_count = std::min(m_count + 1, m_buffer.size());
        std::shift_right(place, Items().end(), 1);
        *place = item;
    }

private:
    std::span<Item> m_buffer;
    DistanceOf m_distanceOf;
    std::size_t m_count = 0;
};

/// The triangles that a walker keeps of a still mesh, where they hold all of it that reaches into `boundsOf()`, which
/// is worked out only for such a mesh.
template <typename BoundsOf>
std::optional<ObstacleCache::Kept> KeptTriangles(ObstacleCache* kept, const ColliderProxy& proxy,
                                                 const BoundsOf& boundsOf) {
    const auto* mesh = std::get_if<PlacedMesh>(&proxy.shape);
    if (!kept || !mesh || proxy.IsMobile())
        return std::nullopt;
    return kept->KeptWithin(proxy, *mesh, boundsOf());
}

/// Whether any of the kept triangles overlaps the capsule, which is the same in whatever order they are tried: the one
/// that overlapped last is tried first.
bool OverlapsKept(const Capsule& capsule, const Bounds& localBounds, const ObstacleCache::Kept& held) {
    const btDbvtVolume query = BoundsTree<Triangle>::QueryBox(localBounds);
    const auto overlaps = [&](const ObstacleCache::Part& part) {
        return BoundsTree<Triangle>::Touches(part.box, query) &&
               Overlap(capsule, part.faced ? *part.faced : FacedTriangle(part.triangle));
    };
    std::size_t& last = held.answers.lastOverlapping;
    if (last < held.parts.size() && overlaps(held.parts[last]))
        return true;
    const auto found = std::ranges::find_if(held.parts, overlaps);
    if (found == held.parts.end())
        return false;
    last = static_cast<std::size_t>(found - held.parts.begin());
    return true;
}

/// The bounds of a ray's sweep, worked out once, when first asked for, for as long as it keeps the length that it
/// began with.
class RayReach {
public:
    explicit RayReach(const BoxSweep& start) : m_start(start) {}

    const Bounds& Initial() const {
        if (!m_bounds)
            m_bounds = SweepBounds(m_start);
        return *m_bounds;
    }
    Bounds For(float length) const {
        return length == m_start.length ? Initial() : SweepBounds({m_start.origin, m_start.direction, length, {}});
    }

private:
    BoxSweep m_start;
    mutable std::optional<Bounds> m_bounds;
};

/// As `CastRay` at the proxy's shape, where `reach` holds the bounds of the ray's sweep.
std::optional<SurfacePoint> CastRayAt(const Ray& ray, float length, const ColliderProxy& proxy, ObstacleCache* kept,
                                      const RayReach& reach) {
    const auto held = KeptTriangles(kept, proxy, [&] { return reach.For(length); });
    if (!held)
        return CastRay(ray, length, proxy.shape);
    ObstacleCache::Answers& answers = held->answers;
    if (answers.rayAsked && SameBits(answers.rayAsked->ray, ray) && SameBits(answers.rayAsked->length, length))
        return answers.hit;
    const auto search = [&](BoxSweep& sweep, const auto& visit) {
        const SweepReachAmongFew<Triangle> reaches(sweep);
        for (const ObstacleCache::Part& part : held->parts) {
            if (reaches(part.box))
                visit(part.triangle);
        }
    };
    const auto cast = [&](const Triangle& triangle, float within) { return CastRay(ray, within, triangle); };
    answers.rayAsked = {ray, length};
    answers.hit = NearestCast(SweepInMesh(ray, 0, length, std::get<PlacedMesh>(proxy.shape)), search, cast);
    return answers.hit;
}

/// Whether any of the kept triangles overlaps the box.
bool OverlapsKept(const OrientedBox& box, const Bounds& localBounds, const ObstacleCache::Kept& held) {
    const btDbvtVolume query = BoundsTree<Triangle>::QueryBox(localBounds);
    return std::ranges::any_of(held.parts, [&](const ObstacleCache::Part& part) {
        return BoundsTree<Triangle>::Touches(part.box, query) && Overlap(box, part.triangle);
    });
}

/// As `Overlap` with the proxy's shape, of which `bounds` are the bounds.
bool OverlapsAt(const Shape& shape, const Bounds& bounds, const ColliderProxy& proxy, ObstacleCache* kept) {
    const auto* capsule = std::get_if<Capsule>(&shape);
    const auto* box = std::get_if<OrientedBox>(&shape);
    const auto held = capsule || box ? KeptTriangles(kept, proxy, [&] { return bounds; }) : std::nullopt;
    if (!held)
        return Overlap(shape, proxy.shape);
    if (box)
        return OverlapsKept(*box, std::get<PlacedMesh>(proxy.shape).ToLocal(bounds), *held);
    ObstacleCache::Answers& answers = held->answers;
    if (!answers.overlapAsked || !SameBits(*answers.overlapAsked, *capsule)) {
        answers.overlapAsked = *capsule;
        answers.overlaps = OverlapsKept(*capsule, std::get<PlacedMesh>(proxy.shape).ToLocal(bounds), *held);
    }
    return answers.overlaps;
}

/// Whether the proxy is the capsule of the character that the query names, and the ray leaves it from below, as its
/// ray down from its feet does.
bool PassesOwnCapsule(const Ray& ray, const ColliderProxy& proxy, const QueryFilter& filter) {
    if (&proxy.collider != filter.near)
        return false;
    const auto* capsule = std::get_if<Capsule>(&proxy.shape);
    return capsule && LeavesFromBelow(ray, *capsule);
}

/// Casts a ray, or a sphere if there is a radius.
std::span<RaycastHit> Cast(ColliderIndex& index, Ray ray, std::optional<float> radius, float length,
                           std::span<RaycastHit> buffer, QueryFilter filter, ObstacleCache* kept,
                           NearbySolids* solids) {
    ray.direction = ray.direction.Normalized();
    if (buffer.empty() || ray.direction == Vector3::Zero() || !ray.origin.IsFinite() || !(length >= 0))
        return {};
    BoxSweep sweep{ray.origin, ray.direction, std::min(length, k_longestCast), Vector3::One() * radius.value_or(0)};
    const RayReach reach(sweep);
    NearestFirst hits(buffer, [](const RaycastHit& hit) { return hit.distance; });
    const auto visit = [&](const ColliderProxy& proxy) {
        if (!radius && PassesOwnCapsule(ray, proxy, filter))
            return;
        const auto hit = radius ? CastSphere(ray, *radius, sweep.length, proxy.shape)
                                : CastRayAt(ray, sweep.length, proxy, kept, reach);
        if (!hit)
            return;
        hits.Offer({&proxy.collider, hit->point, hit->normal, hit->distance});
        if (hits.IsFull())
            sweep.length = buffer.back().distance;
    };
    if (solids)
        solids->ForEach(index, sweep, reach.Initial(), filter, visit);
    else
        index.ForEach(sweep, filter, visit);
    return hits.Items();
}

std::optional<RaycastHit> First(std::span<const RaycastHit> hits) {
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

} // namespace

Physics::Physics() : m_scene(Service<PhysicsScene>()) {}

ObstacleCache* Physics::KeptTrianglesNear(const QueryFilter& filter) {
    return filter.near ? filter.near->m_stillMeshes.get() : nullptr;
}

NearbySolids* Physics::KeptSolidsNear(const QueryFilter& filter) {
    return filter.near ? filter.near->m_nearbySolids.get() : nullptr;
}

double Physics::StepSeconds() const {
    return m_scene.StepSeconds();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float length, QueryFilter filter) const {
    RaycastHit buffer[1];
    return First(RaycastAll(ray, length, buffer, filter));
}

std::span<RaycastHit> Physics::RaycastAll(const Ray& ray, float length, std::span<RaycastHit> buffer,
                                          QueryFilter filter) const {
    return Cast(m_scene.Index(), ray, std::nullopt, length, buffer, filter, KeptTrianglesNear(filter),
                KeptSolidsNear(filter));
}

std::optional<RaycastHit> Physics::Linecast(Vector3 from, Vector3 to, QueryFilter filter) const {
    return Raycast({from, to - from}, Distance(from, to), filter);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float length, QueryFilter filter) const {
    RaycastHit buffer[1];
    return First(SphereCastAll(ray, radius, length, buffer, filter));
}

std::span<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float length, std::span<RaycastHit> buffer,
                                             QueryFilter filter) const {
    return Cast(m_scene.Index(), ray, radius, length, buffer, filter, nullptr, nullptr);
}

std::span<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> buffer,
                                            QueryFilter filter) const {
    return OverlapCapsule(center, center, radius, buffer, filter);
}

std::span<Collider*> Physics::OverlapCapsule(Vector3 a, Vector3 b, float radius, std::span<Collider*> buffer,
                                             QueryFilter filter) const {
    return Overlapping(Capsule{a, b, radius}, buffer, filter);
}

std::span<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfSize, Quaternion rotation,
                                         std::span<Collider*> buffer, QueryFilter filter) const {
    return Overlapping(OrientedBox(center, Abs(halfSize), rotation), buffer, filter);
}

bool Physics::CheckSphere(Vector3 center, float radius, QueryFilter filter) const {
    Collider* buffer[1];
    return !OverlapSphere(center, radius, buffer, filter).empty();
}

bool Physics::LayersCollide(int a, int b) const {
    return m_scene.Layers().Collide(a, b);
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    m_scene.Layers().Set(a, b, collide);
}

std::vector<Physics::Scenery> Physics::FindScenery(LayerMask layers) const {
    std::vector<Scenery> scenery;
    const Bounds everywhere{{}, Vector3::One() * k_longestCast};
    m_scene.Index().ForEach(everywhere, {layers, Triggers::Ignore}, [&](const ColliderProxy& proxy) {
        if (!proxy.ofCharacter && !proxy.IsDynamic())
            scenery.push_back({&proxy.collider, &proxy.shape});
    });
    return scenery;
}

std::span<Collider*> Physics::Overlapping(const Shape& shape, std::span<Collider*> buffer, QueryFilter filter) const {
    const Bounds bounds = BoundsOf(shape);
    NearestFirst found(buffer, [&](const Collider* collider) {
        return SqrDistance(ColliderProxy::Of(*collider).bounds.ClosestPoint(bounds.center), bounds.center);
    });
    ObstacleCache* kept = KeptTrianglesNear(filter);
    const Collider* besides = filter.besidesNear ? filter.near : nullptr;
    const auto visit = [&](const ColliderProxy& proxy) {
        if (&proxy.collider != besides && OverlapsAt(shape, bounds, proxy, kept))
            found.Offer(&proxy.collider);
    };
    if (NearbySolids* solids = KeptSolidsNear(filter))
        solids->ForEach(m_scene.Index(), bounds, bounds, filter, visit);
    else
        m_scene.Index().ForEach(bounds, filter, visit);
    return found.Items();
}

} // namespace platform
