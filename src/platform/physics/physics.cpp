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
std::optional<ObstacleCache::Kept> KeptTrianglesOf(ObstacleCache* kept, const ColliderProxy& proxy,
                                                   const BoundsOf& boundsOf) {
    const auto* mesh = std::get_if<PlacedMesh>(&proxy.shape);
    if (!kept || !mesh || proxy.IsMobile())
        return std::nullopt;
    return kept->KeptWithin(proxy, *mesh, boundsOf());
}

/// Whether any of the kept triangles overlaps the capsule, which is the same in whatever order they are tried: the one
/// that overlapped last is tried first.
bool OverlapsKept(const Capsule& capsule, const Bounds& localBounds, const ObstacleCache::Kept& held) {
    const BoxReach query(BoundsTree<Triangle>::QueryBox(localBounds));
    const auto overlaps = [&](const ObstacleCache::Part& part) {
        return query(part.box) && Overlap(capsule, part.faced ? *part.faced : FacedTriangle(part.triangle));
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

/// As `CastRay` at the proxy's shape, with the triangles kept of it if they hold the ray.
std::optional<SurfacePoint> CastRayAt(const Ray& ray, float length, const ColliderProxy& proxy,
                                      const std::optional<ObstacleCache::Kept>& held) {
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
    const BoxReach query(BoundsTree<Triangle>::QueryBox(localBounds));
    return std::ranges::any_of(
        held.parts, [&](const ObstacleCache::Part& part) { return query(part.box) && Overlap(box, part.triangle); });
}

/// As `Overlap` with the proxy's shape, of which `bounds` are the bounds, with the triangles kept of it if they hold
/// the shape and it is a capsule or a box.
bool OverlapsAt(const Shape& shape, const Bounds& bounds, const ColliderProxy& proxy,
                const std::optional<ObstacleCache::Kept>& held) {
    const auto* capsule = std::get_if<Capsule>(&shape);
    const auto* box = std::get_if<OrientedBox>(&shape);
    if (!held || (!capsule && !box))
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

/// Casts a ray, or a sphere if there is a radius, at the colliders that it is shown, keeping the nearest hits.
class CastVisit {
public:
    CastVisit(Ray ray, std::optional<float> radius, float length, std::span<RaycastHit> buffer, QueryFilter filter,
              ObstacleCache* kept)
        : m_ray{ray.origin, ray.direction.Normalized()},
          m_radius(radius),
          m_sweep{m_ray.origin, m_ray.direction, std::min(length, k_longestCast), Vector3::One() * radius.value_or(0)},
          m_reach(m_sweep),
          m_canCast(!buffer.empty() && m_ray.direction != Vector3::Zero() && m_ray.origin.IsFinite() && length >= 0),
          m_buffer(buffer),
          m_hits(buffer, ByDistance{}),
          m_filter(filter),
          m_kept(kept) {}
    CastVisit(const CastVisit&) = delete;
    CastVisit& operator=(const CastVisit&) = delete;

    /// Whether there is anything to cast, with room for a hit.
    bool CanCast() const { return m_canCast; }
    /// Shortened once the buffer is full, so that nothing beyond its farthest hit is looked at.
    const BoxSweep& Sweep() const { return m_sweep; }
    const Bounds& Reach() const { return m_reach.Initial(); }
    std::span<RaycastHit> Hits() const { return m_hits.Items(); }
    /// Whether a visit would pass the collider without looking at it.
    bool Passes(const ColliderProxy& proxy) const { return !m_radius && PassesOwnCapsule(m_ray, proxy, m_filter); }

    void operator()(const ColliderProxy& proxy) { Visit(proxy, nullptr); }
    /// With the triangles kept of a still mesh, which the caller has found to hold the cast.
    void operator()(const ColliderProxy& proxy, const ObstacleCache::Kept& held) { Visit(proxy, &held); }

private:
    struct ByDistance {
        float operator()(const RaycastHit& hit) const { return hit.distance; }
    };

    void Visit(const ColliderProxy& proxy, const ObstacleCache::Kept* held) {
        if (Passes(proxy))
            return;
        const auto hit =
            m_radius ? CastSphere(m_ray, *m_radius, m_sweep.length, proxy.shape)
                     : CastRayAt(m_ray, m_sweep.length, proxy,
                                 held ? std::optional(*held)
                                      : KeptTrianglesOf(m_kept, proxy, [&] { return m_reach.For(m_sweep.length); }));
        if (!hit)
            return;
        m_hits.Offer({&proxy.collider, hit->point, hit->normal, hit->distance});
        if (m_hits.IsFull())
            m_sweep.length = m_buffer.back().distance;
    }

    Ray m_ray;
    std::optional<float> m_radius;
    BoxSweep m_sweep;
    RayReach m_reach;
    bool m_canCast;
    std::span<RaycastHit> m_buffer;
    NearestFirst<RaycastHit, ByDistance> m_hits;
    QueryFilter m_filter;
    ObstacleCache* m_kept;
};

std::span<RaycastHit> Cast(ColliderIndex& index, Ray ray, std::optional<float> radius, float length,
                           std::span<RaycastHit> buffer, QueryFilter filter, ObstacleCache* kept,
                           NearbySolids* solids) {
    CastVisit cast(ray, radius, length, buffer, filter, kept);
    if (!cast.CanCast())
        return {};
    if (solids)
        solids->ForEach(index, cast.Sweep(), cast.Reach(), filter, cast);
    else
        index.ForEach(cast.Sweep(), filter, cast);
    return cast.Hits();
}

/// Keeps the colliders that overlap a shape, of those that it is shown, nearest to the centre of its bounds first.
class OverlapVisit {
public:
    OverlapVisit(const Shape& shape, std::span<Collider*> buffer, QueryFilter filter, ObstacleCache* kept)
        : m_shape(shape),
          m_bounds(BoundsOf(shape)),
          m_found(buffer, DistanceFrom{m_bounds.center}),
          m_kept(kept),
          m_besides(filter.besidesNear ? filter.near : nullptr) {}
    OverlapVisit(const OverlapVisit&) = delete;
    OverlapVisit& operator=(const OverlapVisit&) = delete;

    const Bounds& Reach() const { return m_bounds; }
    std::span<Collider*> Found() const { return m_found.Items(); }
    /// Whether a visit would pass the collider without looking at it.
    bool Passes(const ColliderProxy& proxy) const { return &proxy.collider == m_besides; }

    void operator()(const ColliderProxy& proxy) { Visit(proxy, nullptr); }
    /// With the triangles kept of a still mesh, which the caller has found to hold the shape.
    void operator()(const ColliderProxy& proxy, const ObstacleCache::Kept& held) { Visit(proxy, &held); }

private:
    void Visit(const ColliderProxy& proxy, const ObstacleCache::Kept* held) {
        if (Passes(proxy))
            return;
        const bool overlaps =
            OverlapsAt(m_shape, m_bounds, proxy,
                       held ? std::optional(*held) : KeptTrianglesOf(m_kept, proxy, [&] { return m_bounds; }));
        if (overlaps)
            m_found.Offer(&proxy.collider);
    }

    struct DistanceFrom {
        Vector3 center;
        float operator()(const Collider* collider) const {
            return SqrDistance(ColliderProxy::Of(*collider).bounds.ClosestPoint(center), center);
        }
    };

    const Shape& m_shape;
    Bounds m_bounds;
    NearestFirst<Collider*, DistanceFrom> m_found;
    ObstacleCache* m_kept;
    const Collider* m_besides;
};

/// Bounds that hold both, with room to spare for the rounding of either's box, so that what reaches into either
/// reaches into them.
Bounds Enclosing(const Bounds& a, const Bounds& b) {
    constexpr float k_spare = 0.01f;
    const Vector3 spare = Vector3::One() * k_spare;
    return Bounds::FromMinMax(Min(a.Min(), b.Min()) - spare, Max(a.Max(), b.Max()) + spare);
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
    OverlapVisit overlap(shape, buffer, filter, KeptTrianglesNear(filter));
    if (NearbySolids* solids = KeptSolidsNear(filter))
        solids->ForEach(m_scene.Index(), overlap.Reach(), overlap.Reach(), filter, overlap);
    else
        m_scene.Index().ForEach(overlap.Reach(), filter, overlap);
    return overlap.Found();
}

Physics::OverlapAndHit Physics::OverlapCapsuleAndRaycast(Vector3 a, Vector3 b, float radius,
                                                         std::span<Collider*> buffer, const Ray& ray, float length,
                                                         QueryFilter filter) const {
    const Shape capsule = Capsule{a, b, radius};
    RaycastHit hits[1];
    NearbySolids* solids = KeptSolidsNear(filter);
    OverlapVisit overlap(capsule, buffer, filter, KeptTrianglesNear(filter));
    CastVisit cast(ray, std::nullopt, length, hits, filter, KeptTrianglesNear(filter));
    if (!solids || !cast.CanCast() || filter.triggers == Triggers::Hit)
        return {Overlapping(capsule, buffer, filter), Raycast(ray, length, filter)};
    // Each is shown what a walk of its own would show it, in the same order: the solids' own boxes rule out for each
    // what its walk would. The triangles kept of a still mesh that both reach are looked up once for both.
    const BoxReach overlapReach(BoundsTree<ColliderProxy>::QueryBox(overlap.Reach()));
    const SweepReachAmongFew<ColliderProxy> castReach(cast.Sweep());
    const Bounds both = Enclosing(overlap.Reach(), cast.Reach());
    ObstacleCache* kept = KeptTrianglesNear(filter);
    solids->ForEach(m_scene.Index(), both, both, filter, [&](const ColliderProxy& proxy) {
        // The character's own capsule, most often.
        if (overlap.Passes(proxy) && cast.Passes(proxy))
            return;
        const btDbvtVolume& box = proxy.leaf->volume;
        const bool toOverlap = overlapReach(box);
        const bool toCast = castReach(box);
        const auto held = toOverlap && toCast ? KeptTrianglesOf(kept, proxy, [&] { return both; })
                                              : std::optional<ObstacleCache::Kept>();
        if (held) {
            overlap(proxy, *held);
            cast(proxy, *held);
            return;
        }
        if (toOverlap)
            overlap(proxy);
        if (toCast)
            cast(proxy);
    });
    return {overlap.Found(), First(cast.Hits())};
}

} // namespace platform
