#include "platform/physics/internal/capsule_mover.h"

#include <algorithm>
#include <bit>
#include <span>

#include "platform/physics/geometry/casts.h"

namespace platform {
namespace {

constexpr int k_maxSlides = 6;
constexpr float k_leastMotion = 1e-5f;
/// The capsule comes to rest this far from a surface, so that it glides over the seams between that one and the next.
constexpr float k_restGap = 0.001f;
/// Motion that leans into a surface by less than this part of its length runs along it.
constexpr float k_parallel = 0.002f;
/// A surface that faces down by more than this is overhead.
constexpr float k_ceilingNormalY = -0.3f;
/// A walker holds on to an edge with the very rim of the capsule, or it could not get onto a step. A falling one needs
/// more of a foothold.
constexpr float k_walkingEdgeNormalY = 0.02f;
constexpr float k_fallingEdgeNormalY = 0.5f;
constexpr Vector3 k_down{0, -1, 0};
/// How far within the known region's sides a sweep's capsule stays. An obstacle beyond them is never nearer, and a
/// sweep's every step goes at least as far as its gap, so that a sweep at such an obstacle that is shorter than
/// this many steps gives up: it can neither touch it nor end on its last step.
constexpr float k_slackAcross = 0.05f;
constexpr float k_longestSweepAcross = (k_sweepSteps - 1) * k_slackAcross;

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

bool LeansInto(Vector3 motion, Vector3 normal) {
    return Dot(motion, normal) < -k_parallel * motion.Length();
}

Vector3 Clip(Vector3 motion, Vector3 normal) {
    return motion - normal * std::min(Dot(motion, normal), 0.0f);
}

/// The surfaces that one pass has run into.
class Planes {
public:
    /// What is left of `motion` along the new surface, along its crease with an earlier one, or nothing in a corner.
    Vector3 Deflect(Vector3 motion, Vector3 normal) {
        m_normals.at(m_count++) = normal;
        const std::span<const Vector3> normals(m_normals.data(), m_count);
        const auto findBlocker = [&](Vector3 way) {
            return std::ranges::find_if(normals, [&](Vector3 other) { return LeansInto(way, other); });
        };
        const Vector3 alongSurface = Clip(motion, normal);
        const auto blocker = findBlocker(alongSurface);
        if (blocker == normals.end())
            return alongSurface;
        const Vector3 crease = Cross(normal, *blocker).Normalized();
        const Vector3 alongCrease = crease * Dot(motion, crease);
        return findBlocker(alongCrease) == normals.end() ? alongCrease : Vector3{};
    }

private:
    std::array<Vector3, k_maxSlides> m_normals;
    std::size_t m_count = 0;
};

template <typename Shape>
SurfacePoint SeparationFrom(const Capsule& body, const Shape& shape) {
    return std::visit([&](const auto& actual) { return Separation(body, actual); }, shape);
}

std::optional<SurfacePoint> CastRay(const Ray& ray, float length, const FacedTriangle& target) {
    return CastRay(ray, length, target.triangle);
}

void NoteBlocked(CollisionFlags& touched, Vector3 normal) {
    (normal.y < k_ceilingNormalY ? touched.above : touched.sides) = true;
}

void StandOn(WalkerState& state, const SurfacePoint& contact) {
    state.touched.below = true;
    state.supportHeight = contact.point.y;
}

} // namespace

void CapsuleMover::Reset(const Walker& walker, Vector3 feet) {
    constexpr std::size_t k_usualObstacles = 64;
    m_walker = walker;
    m_origin = feet;
    m_obstacles.clear();
    m_obstacles.reserve(k_usualObstacles);
    // Room to spare, as a list that grows past its room allocates again: the planes are few beside the obstacles.
    m_planes.reserve(2 * k_usualObstacles / 4);
    m_planesLaidOut = false;
    m_knownAcross.reset();
}

void CapsuleMover::KnowOnlyAcross(const Bounds& known) {
    m_knownAcross = {known.Min() + Vector3::One() * k_slackAcross, known.Max() - Vector3::One() * k_slackAcross};
}

void CapsuleMover::AddObstacle(const Convex& shape) {
    const Part part = std::visit(
        [](const auto& actual) -> Part {
            if constexpr (std::is_same_v<std::decay_t<decltype(actual)>, Triangle>)
                return FacedTriangle(actual);
            else
                return actual;
        },
        shape);
    const SurfacePoint gap = SeparationFrom(m_walker.body.MovedBy(m_origin), part);
    m_obstacles.push_back({part, gap, m_origin});
}

void CapsuleMover::LayOutPlanes() {
    if (std::exchange(m_planesLaidOut, true))
        return;
    m_planes.resize((m_obstacles.size() + 3) / 4);
    GapPlanes* planes = m_planes.data();
    std::size_t lane = 0;
    for (const Obstacle& obstacle : m_obstacles) {
        planes->distance[lane] = obstacle.gap.distance;
        planes->normal[0][lane] = obstacle.gap.normal.x;
        planes->normal[1][lane] = obstacle.gap.normal.y;
        planes->normal[2][lane] = obstacle.gap.normal.z;
        planes->from[0][lane] = obstacle.from.x;
        planes->from[1][lane] = obstacle.from.y;
        planes->from[2][lane] = obstacle.from.z;
        if (++lane == planes->distance.size()) {
            lane = 0;
            ++planes;
        }
    }
}

/// A convex obstacle lies wholly behind the plane of its nearest point, wherever the capsule has moved since, which
/// spares most of the exact tests. A bit for each of the four obstacles that may touch the capsule at `feet`: each lane
/// works out `gap.distance + Dot(gap.normal, feet - from)` as the one obstacle's test would.
unsigned CapsuleMover::MayTouch(const GapPlanes& planes, Vector3 feet) {
    return MayComeWithin(planes, feet, k_restGap / 2);
}

unsigned CapsuleMover::MayComeWithin(const GapPlanes& planes, Vector3 feet, float gap) {
    const auto lanes = [](const GapPlanes::Four& four) { return ToLanes(four); };
    const Lanes along = lanes(planes.normal[0]) * (Splat(feet.x) - lanes(planes.from[0])) +
                        lanes(planes.normal[1]) * (Splat(feet.y) - lanes(planes.from[1])) +
                        lanes(planes.normal[2]) * (Splat(feet.z) - lanes(planes.from[2]));
    return LaneBits(lanes(planes.distance) + along < Splat(gap));
}

/// Visits in order the obstacles that `mayTouch` leaves in, which sets a bit for each of a group of four that may be
/// touched. A visit that returns true has changed what `mayTouch` tells of those after it.
template <typename MayTouchSome, typename Visit>
void CapsuleMover::ForEachThatMayTouch(const MayTouchSome& mayTouch, const Visit& visit) const {
    constexpr std::size_t k_lanes = 4;
    const std::span<const Obstacle> obstacles = m_obstacles;
    const std::span<const GapPlanes> planes = m_planes;
    for (std::size_t group = 0; group < planes.size(); ++group) {
        const std::size_t first = group * k_lanes;
        const std::size_t count = std::min(k_lanes, obstacles.size() - first);
        const unsigned present = (1u << count) - 1;
        unsigned left = mayTouch(planes[group]) & present;
        while (left != 0) {
            const int lane = std::countr_zero(left);
            const unsigned later = present & ~((2u << lane) - 1);
            left = visit(obstacles[first + lane]) ? mayTouch(planes[group]) & later : left & later;
        }
    }
}

SurfacePoint CapsuleMover::GapAt(const FacedTriangle& triangle) const {
    return Separation(m_walker.body.MovedBy(m_origin), triangle);
}

bool CapsuleMover::Overlaps() {
    LayOutPlanes();
    bool found = false;
    const Capsule body = m_walker.body.MovedBy(m_origin);
    // A push mends an overlap a quarter of the skin deep, and an obstacle lies behind its plane wherever the capsule
    // has gone: one that the plane keeps out of an eighth of the skin is not that deep, by far more than rounding.
    const float deep = k_restGap / 2 - m_walker.skinWidth / 8;
    ForEachThatMayTouch([&](const GapPlanes& planes) { return found ? 0u : MayComeWithin(planes, m_origin, deep); },
                        [&](const Obstacle& obstacle) {
                            // A gap measured from here is the one that would be measured now.
                            found =
                                IsPushedOutOf(SameBits(obstacle.from, m_origin) ? obstacle.gap
                                                                                : SeparationFrom(body, obstacle.shape));
                            return found;
                        });
    return found;
}

bool CapsuleMover::Recover(Vector3& feet) {
    LayOutPlanes();
    WalkerState state{feet};
    ForEachThatMayTouch([&](const GapPlanes& planes) { return MayTouch(planes, state.feet); },
                        [&](const Obstacle& obstacle) {
                            const SurfacePoint gap = SeparationFrom(m_walker.body.MovedBy(state.feet), obstacle.shape);
                            if (!IsPushedOutOf(gap))
                                return false;
                            const Vector3 way = IsWalkable(gap.normal) ? Vector3::Up() / gap.normal.y : gap.normal;
                            const Vector3 target = state.feet + way * (k_restGap - gap.distance);
                            // The obstacles are known only so far around.
                            Slide(state, feet + ClampLength(target - feet, k_longestPush) - state.feet);
                            return true;
                        });
    return std::exchange(feet, state.feet) != state.feet;
}

std::optional<WalkerState> CapsuleMover::Move(const WalkerState& from, Vector3 motion) {
    if (IsLastMove(from, motion))
        return m_lastMove->to;
    LayOutPlanes();
    m_strayed = false;
    const WalkerState to = MoveAnew(from, motion);
    if (m_strayed)
        return std::nullopt;
    if (!m_lastMove)
        m_lastMove.emplace();
    m_lastMove->knownAcross = m_knownAcross.has_value();
    m_lastMove->walker = m_walker;
    m_lastMove->from = from;
    m_lastMove->motion = motion;
    m_lastMove->to = to;
    // The next stride gathers its obstacles anew.
    std::swap(m_lastMove->obstacles, m_obstacles);
    m_obstacles.clear();
    m_planesLaidOut = false;
    return to;
}

/// Compared bit for bit: the move depends on nothing else, and the same bits give the same answer.
bool CapsuleMover::IsLastMove(const WalkerState& from, Vector3 motion) const {
    if (!m_lastMove)
        return false;
    const LastMove& last = *m_lastMove;
    const auto sameObstacle = [](const Obstacle& a, const Obstacle& b) {
        return a.shape.index() == b.shape.index() && SameBits(a.gap, b.gap) && SameBits(a.from, b.from) &&
               std::visit(
                   [&](const auto& shape) { return SameBits(shape, std::get<std::decay_t<decltype(shape)>>(b.shape)); },
                   a.shape);
    };
    return last.knownAcross == m_knownAcross.has_value() && SameBits(last.from.feet, from.feet) &&
           SameBits(last.from.supportHeight, from.supportHeight) && last.from.touched.below == from.touched.below &&
           SameBits(last.motion, motion) && SameBits(last.walker, m_walker) &&
           std::ranges::equal(last.obstacles, m_obstacles, sameObstacle);
}

WalkerState CapsuleMover::MoveAnew(const WalkerState& from, Vector3 motion) const {
    WalkerState state{from.feet};
    if (motion.y > 0)
        Slide(state, {0, motion.y, 0});
    const Vector3 start = state.feet;
    Walk(state, Flat(motion));
    if (state.touched.sides)
        DuckIfFarther(state, start, Flat(motion));

    const bool onFoot = from.touched.below && motion.y <= 0;
    if (onFoot && state.touched.sides) {
        const std::optional<WalkerState> stepped = WalkOverStep(from, Flat(motion));
        if (stepped && Dot(stepped->feet - state.feet, Flat(motion).Normalized()) > k_leastMotion)
            return *stepped;
    }
    if (motion.y >= 0)
        return state;

    // Ground that falls away no faster than a flight of stairs keeps the walker, however gently it is pressed down.
    const float climbed = std::max(state.feet.y - from.feet.y, 0.0f);
    const float reach = climbed + std::max(m_walker.stepOffset, Flat(motion).Length()) - motion.y;
    if (!onFoot || !Land(state, reach))
        Fall(state, -motion.y);
    return state;
}

/// Moves as far as it can, and returns what stopped it; that contact's distance is the part of the motion gone.
///
/// The obstacles are swept in their order, each only as far as the nearest contact found so far, and where two are
/// touched at once the order decides which counts. A sweep's answer does not depend on how far it may go, but for
/// giving up beyond that, so the `likely` one is swept first, the whole way, and its answer is taken in its turn. When
/// it touches within `k_surelyTouching`, no contact that counts lies further, so the sweeps before its turn go no
/// further either, and find what they found before. Nor do the planes of the gaps (below) then rule out a sweep that
/// would have stopped within so short a way: a sweep stops within `k_restGap / 2` of what it touches, or untouched
/// after `k_sweepSteps` steps, each at least as long as the gap.
std::optional<SurfacePoint> CapsuleMover::Advance(Vector3& feet, Vector3 motion, std::size_t likely) const {
    const float length = motion.Length();
    m_stoppedBy = SIZE_MAX;
    if (length < k_leastMotion)
        return std::nullopt;
    const Vector3 start = feet;
    if (!SweepKeepsAcross(start, motion, length))
        return std::nullopt;
    const Vector3 direction = motion / length;
    const Capsule body = m_walker.body.MovedBy(start);
    const auto sweep = [&](const Obstacle& obstacle, float reach) {
        return std::visit([&](const auto& part) { return SweepCapsule(body, direction, reach, part); }, obstacle.shape);
    };
    // Shorter than the steps of a sweep that stops untouched, with room for rounding.
    constexpr float k_surelyTouching = 0.01f;
    static_assert(k_surelyTouching < 0.9f * k_sweepSteps * k_restGap / 2);
    std::optional<SurfacePoint> likelyHit;
    float bound = length;
    if (likely < m_obstacles.size()) {
        likelyHit = sweep(m_obstacles[likely], length);
        if (likelyHit && likelyHit->distance <= k_surelyTouching)
            bound = likelyHit->distance;
    }
    std::optional<SurfacePoint> first;
    const auto within = [&] { return first ? first->distance : bound; };
    ForEachThatMayTouch(
        [&](const GapPlanes& planes) {
            return MayTouch(planes, start) | MayTouch(planes, start + direction * within());
        },
        [&](const Obstacle& obstacle) {
            const float reach = within();
            const std::size_t index = &obstacle - m_obstacles.data();
            // Its sweep, had it been made now, would have given up beyond the reach.
            const bool taken = index == likely && likelyHit && likelyHit->distance <= reach;
            const auto hit = index != likely ? sweep(obstacle, reach) : taken ? likelyHit : std::nullopt;
            // Of two that are touched at once, the one that stands more squarely in the way counts.
            const bool counts =
                hit && (!first || hit->distance < reach || Dot(hit->normal - first->normal, direction) < 0);
            if (counts) {
                first = hit;
                m_stoppedBy = index;
            }
            return counts;
        });
    if (!first) {
        feet += motion;
        return std::nullopt;
    }
    const float free = std::max(first->distance + k_restGap / Dot(first->normal, direction), 0.0f);
    if (free > k_restGap / 4)
        feet += direction * free;
    first->distance = free / length;
    return first;
}

bool CapsuleMover::SweepKeepsAcross(Vector3 start, Vector3 motion, float length) const {
    if (!m_knownAcross)
        return true;
    if (!(length < k_longestSweepAcross)) {
        m_strayed = true;
        return false;
    }
    const Capsule from = m_walker.body.MovedBy(start);
    const Capsule to = from.MovedBy(motion);
    const Vector3 reach = Vector3::One() * from.radius;
    return KeepsAcross(Min(Min(from.a, from.b), Min(to.a, to.b)) - reach,
                       Max(Max(from.a, from.b), Max(to.a, to.b)) + reach);
}

bool CapsuleMover::KeepsAcross(Vector3 low, Vector3 high) const {
    if (!m_knownAcross)
        return true;
    const Across& known = *m_knownAcross;
    const bool keeps = low.x >= known.low.x && low.z >= known.low.z && high.x <= known.high.x && high.z <= known.high.z;
    m_strayed = m_strayed || !keeps;
    return keeps;
}

void CapsuleMover::Slide(WalkerState& state, Vector3 motion) const {
    Planes planes;
    Vector3 way = motion;
    for (int slide = 0; slide < k_maxSlides; ++slide) {
        const std::optional<SurfacePoint> contact = Advance(state.feet, way);
        if (!contact)
            return;
        NoteBlocked(state.touched, contact->normal);
        motion *= 1 - contact->distance;
        way = planes.Deflect(motion, contact->normal);
    }
}

/// Climbs what is walkable at full horizontal speed, and treats anything steeper as an upright wall.
void CapsuleMover::Walk(WalkerState& state, Vector3 motion) const {
    Planes walls;
    Vector3 way = motion;
    Vector3 uphill;
    for (int slide = 0; slide < k_maxSlides; ++slide) {
        const float rise = std::max(Dot(way, uphill), 0.0f);
        const std::optional<SurfacePoint> contact = Advance(state.feet, {way.x, rise, way.z});
        if (!contact)
            return;
        const Vector3 normal = contact->normal;
        motion *= 1 - contact->distance;
        if (IsWalkable(normal)) {
            way *= 1 - contact->distance;
            uphill = Flat(normal) / -normal.y;
            continue;
        }
        state.touched.sides = true;
        // Where the ground rises against an overhang, the wall is the line along which the two meet.
        const Vector3 squeeze = rise > 0 ? uphill * std::min(normal.y, 0.0f) : Vector3{};
        way = Flat(walls.Deflect(motion, (Flat(normal) + squeeze).Normalized()));
    }
}

/// Out of a wedge between a slope and an overhang, the only way may be downwards, which a walk never takes.
void CapsuleMover::DuckIfFarther(WalkerState& walked, Vector3 start, Vector3 motion) const {
    WalkerState slid{start};
    Slide(slid, motion);
    if (slid.feet.y < start.y && Dot(slid.feet - walked.feet, motion.Normalized()) > k_leastMotion)
        walked.feet = slid.feet;
}

/// The same walk with the feet lifted, if it ends on ground that is no more than a step higher.
std::optional<WalkerState> CapsuleMover::WalkOverStep(const WalkerState& from, Vector3 motion) const {
    const float highest = std::max(from.supportHeight, from.feet.y - m_walker.skinWidth) + m_walker.stepOffset;
    WalkerState state{from.feet};
    Advance(state.feet, {0, highest + m_walker.skinWidth + k_restGap - from.feet.y, 0});
    Walk(state, motion);
    if (!Land(state, state.feet.y - from.feet.y + m_walker.stepOffset))
        return std::nullopt;
    return state.supportHeight <= highest + k_restGap ? std::optional(state) : std::nullopt;
}

/// Sets a walker down on ground within `drop`. Without such ground it changes nothing.
bool CapsuleMover::Land(WalkerState& state, float drop) const {
    Vector3 feet = state.feet;
    // Most often it lands where it stood.
    const std::optional<SurfacePoint> contact = Advance(feet, k_down * drop, LastCarrier());
    if (!contact || !Carries(*contact, k_walkingEdgeNormalY))
        return false;
    if (const auto* carrier = std::get_if<FacedTriangle>(&m_obstacles[m_stoppedBy].shape))
        m_carrier = {m_stoppedBy, carrier->triangle};
    state.feet = feet;
    StandOn(state, *contact);
    return true;
}

std::size_t CapsuleMover::LastCarrier() const {
    if (m_carrier.index == SIZE_MAX)
        return SIZE_MAX;
    const auto isCarrier = [&](const Obstacle& obstacle) {
        const auto* triangle = std::get_if<FacedTriangle>(&obstacle.shape);
        return triangle && SameBits(triangle->triangle, m_carrier.triangle);
    };
    // Mostly it is where it was, but the obstacles gathered across the way change as the walker goes.
    if (m_carrier.index < m_obstacles.size() && isCarrier(m_obstacles[m_carrier.index]))
        return m_carrier.index;
    const auto found = std::ranges::find_if(m_obstacles, isCarrier);
    return found != m_obstacles.end() ? static_cast<std::size_t>(found - m_obstacles.begin()) : SIZE_MAX;
}

void CapsuleMover::Fall(WalkerState& state, float drop) const {
    Planes planes;
    Vector3 motion = k_down * drop;
    Vector3 way = motion;
    for (int slide = 0; slide < k_maxSlides; ++slide) {
        const std::optional<SurfacePoint> contact = Advance(state.feet, way);
        if (!contact)
            return;
        if (Carries(*contact, k_fallingEdgeNormalY))
            return StandOn(state, *contact);
        motion *= 1 - contact->distance;
        way = planes.Deflect(motion, contact->normal);
        // Wedged between steep sides it stands too, or it could never jump out.
        const bool wedged = slide > 0 && IsWalkable((way - motion).Normalized()) && motion.Length() > k_leastMotion;
        if (wedged || slide + 1 == k_maxSlides)
            return StandOn(state, {.point = state.feet});
    }
}

/// Whether the contact is with walkable ground or with the edge of it. At an edge the normal only tells where the
/// capsule is, so a ray looks at the surface just behind.
bool CapsuleMover::Carries(const SurfacePoint& contact, float leastEdgeNormalY) const {
    constexpr float k_behind = 0.01f;
    constexpr float k_probeHeight = 0.03f;
    if (IsWalkable(contact.normal))
        return true;
    if (contact.normal.y < leastEdgeNormalY)
        return false;
    const Ray probe{contact.point - Flat(contact.normal).Normalized() * k_behind - k_down * k_probeHeight, k_down};
    if (!KeepsAcross(probe.origin + k_down * (2 * k_probeHeight), probe.origin))
        return false;
    return std::ranges::any_of(m_obstacles, [&](const Obstacle& obstacle) {
        const auto hit =
            std::visit([&](const auto& part) { return CastRay(probe, 2 * k_probeHeight, part); }, obstacle.shape);
        return hit && IsWalkable(hit->normal);
    });
}

} // namespace platform
