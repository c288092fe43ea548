#include "platform/physics/geometry/separation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/math/lanes.h"
#include "platform/physics/geometry/casts.h"
#include "platform/physics/internal/mesh_tree.h"

namespace platform {
namespace {

constexpr float k_tiny = 1e-10f;
/// Nearer than this, two points give no direction.
constexpr float k_touching = 1e-5f;

struct PointPair {
    Vector3 onProbe;
    Vector3 onTarget;

    float SqrGap() const { return (onProbe - onTarget).SqrLength(); }
};

/// A segment from `start` along `span`, with the length of the span squared, for the tests that meet it often.
struct Segment {
    Vector3 start;
    Vector3 span;
    float sqrLength;

    Segment(Vector3 start, Vector3 span) : start(start), span(span), sqrLength(span.SqrLength()) {}

    float NearestFraction(Vector3 point) const {
        return sqrLength > k_tiny ? std::clamp(Dot(point - start, span) / sqrLength, 0.0f, 1.0f) : 0;
    }
};

PointPair NearestBetweenSegments(const Segment& probe, const Segment& target) {
    const Vector3 u = probe.span;
    const Vector3 v = target.span;
    const Vector3 across = Cross(u, v);
    const float sqrAcross = across.SqrLength();
    const float guess = sqrAcross > k_tiny ? Dot(Cross(target.start - probe.start, v), across) / sqrAcross : 0;
    const Vector3 onTarget = target.start + v * target.NearestFraction(probe.start + u * std::clamp(guess, 0.0f, 1.0f));
    return {probe.start + u * probe.NearestFraction(onTarget), onTarget};
}

PointPair NearestBetweenSegments(const Capsule& probe, Vector3 start, Vector3 end) {
    return NearestBetweenSegments(Segment(probe.a, probe.b - probe.a), Segment(start, end - start));
}

/// Three vectors at once, one for each of a triangle's edges or corners in the first three lanes (the fourth repeats
/// the first), or one vector in every lane.
struct EdgeLanes {
    Lanes x, y, z;

    EdgeLanes operator+(const EdgeLanes& v) const { return {x + v.x, y + v.y, z + v.z}; }
    EdgeLanes operator-(const EdgeLanes& v) const { return {x - v.x, y - v.y, z - v.z}; }
    EdgeLanes operator*(Lanes factor) const { return {x * factor, y * factor, z * factor}; }
    Vector3 operator[](int lane) const { return {x[lane], y[lane], z[lane]}; }
};

EdgeLanes Broadcast(Vector3 v) {
    return {Splat(v.x), Splat(v.y), Splat(v.z)};
}

Lanes Dot(const EdgeLanes& a, const EdgeLanes& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

EdgeLanes Cross(const EdgeLanes& a, const EdgeLanes& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Lanes Select(LaneMask mask, Lanes yes, Lanes no) {
    return std::bit_cast<Lanes>((mask & std::bit_cast<LaneMask>(yes)) | (~mask & std::bit_cast<LaneMask>(no)));
}

/// As `std::clamp(value, 0.0f, 1.0f)` in each lane.
Lanes ClampToUnit(Lanes value) {
    const Lanes zero{};
    const Lanes one = Splat(1);
    return Select(value < zero, zero, Select(one < value, one, value));
}

/// As `Segment::NearestFraction` in each lane.
Lanes NearestFractions(const EdgeLanes& start, const EdgeLanes& span, Lanes sqrLength, const EdgeLanes& point) {
    const Lanes zero{};
    return Select(sqrLength > Splat(k_tiny), ClampToUnit(Dot(point - start, span) / sqrLength), zero);
}

/// The pairs of `NearestBetweenSegments(probe, Segment(corner, edge))` for each of a triangle's edges, worked out with
/// the same operations in the same order, so that each is the same to the bit.
struct EdgePairs {
    EdgeLanes onProbe;
    EdgeLanes onTarget;

    PointPair operator[](int lane) const { return {onProbe[lane], onTarget[lane]}; }
    /// Square roots are rounded exactly, in lanes as one at a time.
    Lanes Gaps() const {
        const EdgeLanes between = onProbe - onTarget;
        return __builtin_elementwise_sqrt(Dot(between, between));
    }
};

/// A triangle's corners and the edges that leave them, one in each of the first three lanes (the fourth repeats the
/// first), with what else of the triangle every gap to it needs: set up once for the many gaps of a sweep.
struct TriangleLanes {
    const FacedTriangle& target;
    EdgeLanes corners;
    EdgeLanes edges;
    Lanes sqrLengths;
    /// The normal in every lane.
    EdgeLanes facing;

    explicit TriangleLanes(const FacedTriangle& target)
        : target(target),
          corners{Lanes{target.triangle.a.x, target.triangle.b.x, target.triangle.c.x, target.triangle.a.x},
                  Lanes{target.triangle.a.y, target.triangle.b.y, target.triangle.c.y, target.triangle.a.y},
                  Lanes{target.triangle.a.z, target.triangle.b.z, target.triangle.c.z, target.triangle.a.z}},
          edges{Pick<1, 2, 0, 1>(corners.x) - corners.x, Pick<1, 2, 0, 1>(corners.y) - corners.y,
                Pick<1, 2, 0, 1>(corners.z) - corners.z},
          sqrLengths(Dot(edges, edges)),
          facing(Broadcast(target.normal)) {}

    /// How far within each edge `point` lies, seen along the normal, times the edge's length.
    Lanes Inside(Vector3 point) const { return Dot(Cross(edges, Broadcast(point) - corners), facing); }

    /// Whether a point lies on the inner side of every edge, from what `Inside` found of it.
    static bool IsOverFace(Lanes inside) { return EveryEdge(inside >= Splat(0)); }
    /// Whether it lies at least `margin` within every edge.
    bool IsWellOverFace(Lanes inside, float margin) const {
        return EveryEdge((inside > Splat(0)) & (inside * inside >= sqrLengths * Splat(margin * margin)) &
                         (sqrLengths > Splat(k_tiny)));
    }

private:
    static bool EveryEdge(LaneMask mask) {
        constexpr unsigned k_edges = 0b0111;
        return (LaneBits(mask) & k_edges) == k_edges;
    }
};

EdgePairs NearestToEdges(const Segment& probe, const TriangleLanes& triangle) {
    const EdgeLanes& corners = triangle.corners;
    const EdgeLanes& v = triangle.edges;
    const Lanes zero{};
    const EdgeLanes start = Broadcast(probe.start);
    const EdgeLanes u = Broadcast(probe.span);

    const EdgeLanes across = Cross(u, v);
    const Lanes sqrAcross = Dot(across, across);
    const Lanes guess = Select(sqrAcross > Splat(k_tiny), Dot(Cross(corners - start, v), across) / sqrAcross, zero);
    const EdgeLanes onTarget =
        corners + v * NearestFractions(corners, v, triangle.sqrLengths, start + u * ClampToUnit(guess));
    const Lanes probeFraction = NearestFractions(start, u, Splat(probe.sqrLength), onTarget);
    return {start + u * probeFraction, onTarget};
}

/// `gap` is the distance between the pair's points.
SurfacePoint FromGap(const PointPair& pair, float gap, float radius, Vector3 normalIfTouching) {
    return {gap - radius, pair.onTarget, gap > k_touching ? (pair.onProbe - pair.onTarget) / gap : normalIfTouching};
}

SurfacePoint FromPair(const PointPair& pair, float radius, Vector3 normalIfTouching) {
    return FromGap(pair, std::sqrt(pair.SqrGap()), radius, normalIfTouching);
}

/// For a box around the origin. The squared distance along the segment is convex, and its slope is linear between
/// the places where the segment crosses the planes of the faces: the minimum lies where that slope changes sign.
[[gnu::always_inline]] inline PointPair NearestToBox(Vector3 start, Vector3 span, Vector3 half) {
    const auto pairAt = [&](float t) {
        const Vector3 point = start + span * t;
        return PointPair{point, Max(-half, Min(point, half))};
    };
    const auto slopeAt = [&](float t) {
        const PointPair pair = pairAt(t);
        return Dot(pair.onProbe - pair.onTarget, span);
    };

    float low = 0, lowSlope = slopeAt(low);
    if (lowSlope >= 0)
        return pairAt(low);
    float high = 1, highSlope = slopeAt(high);
    if (highSlope <= 0)
        return pairAt(high);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float face : {-half[axis], half[axis]}) {
            const float t = span[axis] == 0 ? low : (face - start[axis]) / span[axis];
            if (t <= low || t >= high)
                continue;
            const float slope = slopeAt(t);
            (slope < 0 ? low : high) = t;
            (slope < 0 ? lowSlope : highSlope) = slope;
        }
    }
    return pairAt(low + (high - low) * lowSlope / (lowSlope - highSlope));
}

/// For a segment that reaches into a box around the origin: the face through which it gets out soonest.
SurfacePoint ShallowestExit(Vector3 a, Vector3 b, Vector3 half) {
    SurfacePoint best{.distance = -k_infinity};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            const Vector3 deepest = a[axis] * side < b[axis] * side ? a : b;
            const float distance = deepest[axis] * side - half[axis];
            if (distance <= best.distance)
                continue;
            best = {distance, Max(-half, Min(deepest, half)), {}};
            best.point[axis] = half[axis] * side;
            best.normal[axis] = side;
        }
    }
    return best;
}

/// A box or a triangle, as the separating-axis test sees it. Its faces' normals are among `normals`.
struct Polytope {
    std::array<Vector3, 8> corners;
    std::array<Vector3, 3> edges;
    std::array<Vector3, 3> normals;

    explicit Polytope(const OrientedBox& box) : corners(box.Corners()), edges(box.axes), normals(box.axes) {}
    explicit Polytope(const Triangle& t)
        : corners{t.a, t.b, t.c, t.a, t.a, t.a, t.a, t.a}, edges{t.b - t.a, t.c - t.b, t.a - t.c} {
        normals.fill(t.Normal());
    }

    std::ranges::minmax_result<float> Project(Vector3 origin, Vector3 axis) const {
        std::array<float, 8> shadows;
        std::ranges::transform(corners, shadows.begin(), [&](Vector3 corner) { return Dot(corner - origin, axis); });
        return std::ranges::minmax(shadows);
    }
};

bool PolytopesOverlap(const Polytope& a, const Polytope& b) {
    const auto separates = [&](Vector3 axis) {
        const auto first = a.Project(a.corners[0], axis);
        const auto second = b.Project(a.corners[0], axis);
        return axis.SqrLength() > k_tiny && (first.max < second.min || second.max < first.min);
    };
    if (std::ranges::any_of(a.normals, separates) || std::ranges::any_of(b.normals, separates))
        return false;
    return std::ranges::none_of(a.edges, [&](Vector3 edge) {
        return std::ranges::any_of(b.edges, [&](Vector3 other) { return separates(Cross(edge, other)); });
    });
}

/// `Touching` stops at the first point that touches or overlaps, if there is one: the gap is then no more than zero, as
/// the nearest point's would be.
enum class Until { Nearest, Touching };

/// A capsule's axis that lies wholly over a face, on one side of its plane and at least this far within every edge, is
/// nearer to the face than to any edge by far more than rounding: an edge is at least `sqrt(h * h + margin * margin)`
/// from a point at a height `h` no more than `k_nearFace` above the face, some 4.5e-4 m further than the face at the
/// least, where the gaps are good to some 1e-6 m. The edges could not win, and are not measured.
constexpr float k_wellOverFace = 0.03f;
constexpr float k_nearFace = 1;

/// `endInside` is what `TriangleLanes::Inside` found of the end that `face` lies under.
bool LiesWellOverFace(const Capsule& probe, const TriangleLanes& lanes, const FaceGap& face, Lanes endInside) {
    if (!face.oneSide || !(face.found.distance + probe.radius < k_nearFace) ||
        !lanes.IsWellOverFace(endInside, k_wellOverFace))
        return false;
    const Vector3 other = face.end == FaceGap::End::A ? probe.b : probe.a;
    return lanes.IsWellOverFace(lanes.Inside(other), k_wellOverFace);
}

template <Until until>
[[gnu::always_inline]] inline SurfacePoint NearestPoint(const Capsule& probe, const TriangleLanes& lanes) {
    const Vector3 normal = lanes.target.normal;
    // Of the last point found over the face, the end that the face's answer lies under if it is not final.
    Lanes overFace{};
    const FaceGap face = NearestOverFace(probe, lanes.target, until == Until::Touching, [&](Vector3 point) {
        const Lanes inside = lanes.Inside(point);
        const bool over = TriangleLanes::IsOverFace(inside);
        if (until == Until::Nearest && over)
            overFace = inside;
        return over;
    });
    if (face.final)
        return face.found;
    // Only a gap asks: an overlap's edges stop at the first that touches.
    if (until == Until::Nearest && LiesWellOverFace(probe, lanes, face, overFace))
        return face.found;
    SurfacePoint best = face.found;
    // The direction to the nearest edge is worked out for the nearest alone.
    const EdgePairs pairs = NearestToEdges(Segment(probe.a, probe.b - probe.a), lanes);
    const Lanes gaps = pairs.Gaps();
    int nearestEdge = -1;
    float edgeGap = 0;
    for (int edge = 0; edge < 3; ++edge) {
        const float gap = gaps[edge];
        if (gap - probe.radius < best.distance) {
            best.distance = gap - probe.radius;
            nearestEdge = edge;
            edgeGap = gap;
            if (until == Until::Touching && best.distance <= 0)
                break;
        }
    }
    if (nearestEdge >= 0)
        best = FromGap(pairs[nearestEdge], edgeGap, probe.radius, normal);
    return best;
}

/// Whether a point lies within a box around the origin: a capsule's end there is at no distance from the box, and the
/// shallowest way out of it is no less deep.
bool Within(Vector3 half, Vector3 local) {
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

bool Within(const OrientedBox& box, Vector3 point, float margin) {
    return Within(box.halfSize - Vector3::One() * margin, box.ToLocal(point));
}

/// How far within the other box a box's centre must lie to be sure that no axis separates them, whatever the rounding
/// of their projections: a bone in a large trigger, mostly.
constexpr float k_surelyWithin = 1e-3f;

/// `Separation(probe, target).distance <= 0`, the distance alone.
bool OverlapBox(const Capsule& probe, const OrientedBox& target) {
    const Vector3 a = target.ToLocal(probe.a);
    if (Within(target.halfSize, a))
        return true;
    const Vector3 span = target.ToLocalDirection(probe.b - probe.a);
    const PointPair pair = NearestToBox(a, span, target.halfSize);
    if (pair.SqrGap() <= 4 * k_touching * k_touching)
        return ShallowestExit(a, a + span, target.halfSize).distance - probe.radius <= 0;
    return std::sqrt(pair.SqrGap()) - probe.radius <= 0;
}

template <typename Part>
bool OverlapPart(const Capsule& capsule, const Part& part) {
    if constexpr (std::is_same_v<Part, Triangle>)
        return Overlap(capsule, FacedTriangle(part));
    else if constexpr (std::is_same_v<Part, OrientedBox>)
        return OverlapBox(capsule, part);
    else
        return Separation(capsule, part).distance <= 0;
}

template <typename Part>
bool OverlapPart(const OrientedBox& box, const Part& part) {
    if constexpr (std::is_same_v<Part, Capsule>)
        return OverlapPart(part, box);
    else if constexpr (std::is_same_v<Part, OrientedBox>)
        return Within(part, box.center, k_surelyWithin) || Within(box, part.center, k_surelyWithin) ||
               PolytopesOverlap(Polytope(box), Polytope(part));
    else
        return PolytopesOverlap(Polytope(box), Polytope(part));
}

template <typename Probe>
bool OverlapAnyPart(const Probe& probe, const Shape& shape) {
    bool found = false;
    ForEachConvexPart(shape, BoundsOf(probe), [&](const auto& part) {
        found = OverlapPart(probe, part);
        return !found;
    });
    return found;
}

} // namespace

SurfacePoint Separation(const Capsule& probe, const Capsule& target) {
    const PointPair pair = NearestBetweenSegments(probe, target.a, target.b);
    SurfacePoint result = FromPair(pair, probe.radius + target.radius, {1, 0, 0});
    result.point += result.normal * target.radius;
    return result;
}

SurfacePoint Separation(const Capsule& probe, const OrientedBox& target) {
    const Vector3 a = target.ToLocal(probe.a);
    const Vector3 span = target.ToLocalDirection(probe.b - probe.a);
    const PointPair pair = NearestToBox(a, span, target.halfSize);
    const bool inside = pair.SqrGap() <= 4 * k_touching * k_touching;
    const SurfacePoint local = inside ? ShallowestExit(a, a + span, target.halfSize) : FromPair(pair, 0, {});
    return {local.distance - probe.radius, target.ToWorld(local.point), target.ToWorldDirection(local.normal)};
}

SurfacePoint Separation(const Capsule& probe, const Triangle& target) {
    return Separation(probe, FacedTriangle(target));
}

SurfacePoint Separation(const Capsule& probe, const FacedTriangle& target) {
    return NearestPoint<Until::Nearest>(probe, TriangleLanes(target));
}

bool Overlap(const Capsule& probe, const FacedTriangle& target) {
    return NearestPoint<Until::Touching>(probe, TriangleLanes(target)).distance <= 0;
}

std::optional<SurfacePoint> SweepCapsule(const Capsule& probe, Vector3 direction, float length,
                                         const FacedTriangle& target) {
    const TriangleLanes lanes(target);
    return SweepByGaps(probe, direction, length,
                       [&](const Capsule& moved) { return NearestPoint<Until::Nearest>(moved, lanes); });
}

std::optional<SurfacePoint> SweepCapsule(const Capsule& probe, Vector3 direction, float length,
                                         const Triangle& target) {
    return SweepCapsule(probe, direction, length, FacedTriangle(target));
}

bool Overlap(const OrientedBox& probe, const Triangle& target) {
    return OverlapPart(probe, target);
}

bool Overlap(const Shape& a, const Shape& b) {
    if (const auto* capsule = std::get_if<Capsule>(&a))
        return OverlapAnyPart(*capsule, b);
    if (const auto* box = std::get_if<OrientedBox>(&a))
        return OverlapAnyPart(*box, b);
    return !std::holds_alternative<PlacedMesh>(b) && Overlap(b, a);
}

} // namespace platform
