#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/physics/geometry/casts.h"
#include "platform/physics/geometry/separation.h"

namespace platform {
namespace {

constexpr float k_tiny = 1e-10f;
constexpr float k_touching = 1e-5f;

/// The gap of a capsule and a triangle worked out one edge at a time, plainly: the three edges that the separation
/// measures at once must each give what this gives, to the bit.
struct OneEdgeAtATime {
    struct Pair {
        Vector3 onProbe;
        Vector3 onTarget;
    };

    static float Fraction(Vector3 start, Vector3 span, Vector3 point) {
        const float sqrLength = span.SqrLength();
        return sqrLength > k_tiny ? std::clamp(Dot(point - start, span) / sqrLength, 0.0f, 1.0f) : 0;
    }

    static Pair Nearest(Vector3 start, Vector3 u, Vector3 corner, Vector3 v) {
        const Vector3 across = Cross(u, v);
        const float sqrAcross = across.SqrLength();
        const float guess = sqrAcross > k_tiny ? Dot(Cross(corner - start, v), across) / sqrAcross : 0;
        const Vector3 onTarget = corner + v * Fraction(corner, v, start + u * std::clamp(guess, 0.0f, 1.0f));
        return {start + u * Fraction(start, u, onTarget), onTarget};
    }

    static SurfacePoint Gap(const Capsule& probe, const FacedTriangle& target, bool untilTouching) {
        const Triangle& t = target.triangle;
        const Vector3 n = target.normal;
        const std::array<Vector3, 3> corners{t.a, t.b, t.c};
        const std::array<Vector3, 3> edges{t.b - t.a, t.c - t.b, t.a - t.c};
        const auto overFace = [&](Vector3 point) {
            for (std::size_t edge = 0; edge < 3; ++edge) {
                if (Dot(Cross(edges[edge], point - corners[edge]), n) < 0)
                    return false;
            }
            return true;
        };
        const FaceGap face = NearestOverFace(probe, target, untilTouching, overFace);
        if (face.final)
            return face.found;
        SurfacePoint best = face.found;
        std::optional<Pair> nearest;
        float nearestGap = 0;
        for (std::size_t edge = 0; edge < 3; ++edge) {
            const Pair pair = Nearest(probe.a, probe.b - probe.a, corners[edge], edges[edge]);
            const float gap = std::sqrt((pair.onProbe - pair.onTarget).SqrLength());
            if (gap - probe.radius < best.distance) {
                best.distance = gap - probe.radius;
                nearest = pair;
                nearestGap = gap;
                if (untilTouching && best.distance <= 0)
                    break;
            }
        }
        if (nearest)
            best = {nearestGap - probe.radius, nearest->onTarget,
                    nearestGap > k_touching ? (nearest->onProbe - nearest->onTarget) / nearestGap : n};
        return best;
    }
};

/// Coordinates that are often zero of either sign, or the same as another's, so that degenerate triangles (a corner
/// twice, corners in a line) and capsules (a sphere, an axis along an edge) come up as well as general ones.
class Cases {
public:
    float Coordinate() {
        constexpr std::array<float, 6> k_special{0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-6f};
        if (m_pick(m_random) < 0.3f)
            return k_special.at(m_random() % k_special.size());
        return m_spread(m_random);
    }
    Vector3 Point() { return {Coordinate(), Coordinate(), Coordinate()}; }
    Vector3 PointOr(Vector3 other) { return m_pick(m_random) < 0.15f ? other : Point(); }
    Triangle NextTriangle() {
        const Vector3 a = Point();
        const Vector3 b = PointOr(a);
        const bool inLine = m_pick(m_random) < 0.1f;
        return {a, b, inLine ? a + (b - a) * 2.0f : PointOr(b)};
    }
    Capsule NextCapsule() {
        const Vector3 a = Point();
        return {a, PointOr(a), std::abs(m_spread(m_random)) / 2};
    }
    /// Of unit length, or along an axis, either way.
    Vector3 Direction() {
        if (m_pick(m_random) < 0.2f) {
            Vector3 axis;
            axis[static_cast<int>(m_random() % 3)] = m_pick(m_random) < 0.5f ? -1.0f : 1.0f;
            return axis;
        }
        const Vector3 way = Point();
        return way.SqrLength() > 1e-6f ? way.Normalized() : Vector3{0, -1, 0};
    }
    float Length() { return m_pick(m_random) * 4; }

private:
    std::mt19937 m_random{28};
    std::uniform_real_distribution<float> m_spread{-2, 2};
    std::uniform_real_distribution<float> m_pick{0, 1};
};

TEST(SeparationTest, ATriangleEdgesMeasuredAtOnceGiveTheSameBitsAsOneAtATime) {
    Cases cases;
    int overlapping = 0;
    for (int i = 0; i < 50000; ++i) {
        const Capsule probe = cases.NextCapsule();
        const FacedTriangle target(cases.NextTriangle());
        const SurfacePoint expected = OneEdgeAtATime::Gap(probe, target, false);
        const SurfacePoint found = Separation(probe, target);
        ASSERT_TRUE(SameBits(found, expected))
            << "case " << i << ": " << found.distance << " against " << expected.distance;
        const bool overlaps = OneEdgeAtATime::Gap(probe, target, true).distance <= 0;
        ASSERT_EQ(Overlap(probe, target), overlaps) << "case " << i;
        overlapping += overlaps;
    }
    // Both answers come up often enough to be tested.
    EXPECT_GT(overlapping, 5000);
    EXPECT_LT(overlapping, 45000);
}

TEST(SeparationTest, ASweepAtATriangleGivesTheSameBitsAsOneWhoseGapsAreMeasuredOneEdgeAtATime) {
    Cases cases;
    int hits = 0;
    for (int i = 0; i < 30000; ++i) {
        const Capsule probe = cases.NextCapsule();
        const FacedTriangle target(cases.NextTriangle());
        const Vector3 direction = cases.Direction();
        const float length = cases.Length();
        const auto expected = SweepByGaps(
            probe, direction, length, [&](const Capsule& moved) { return OneEdgeAtATime::Gap(moved, target, false); });
        for (const auto& found : {SweepCapsule(probe, direction, length, target),
                                  SweepCapsule(probe, direction, length, target.triangle)}) {
            ASSERT_EQ(found.has_value(), expected.has_value()) << "case " << i;
            if (found)
                ASSERT_TRUE(SameBits(*found, *expected))
                    << "case " << i << ": " << found->distance << " against " << expected->distance;
        }
        hits += expected.has_value();
    }
    // Both answers come up often enough to be tested.
    EXPECT_GT(hits, 3000);
    EXPECT_LT(hits, 27000);
}

// Ground as a walker meets it: large faces, a little tilted, far from the origin, with upright capsules standing over
// them, within the edges, on them and just outside. Over the face the edges need not be measured at all, and the
// answers must be those of measuring them.
TEST(SeparationTest, ACapsuleStandingOverAFaceGivesTheSameBitsAsOneWhoseEdgesAreAllMeasured) {
    std::mt19937 random{28};
    std::uniform_real_distribution<float> unit{0, 1};
    const auto range = [&](float low, float high) { return low + (high - low) * unit(random); };
    for (int i = 0; i < 40000; ++i) {
        const Vector3 origin{range(-500, 500), range(-20, 60), range(-500, 500)};
        const float size = range(0.3f, 4);
        const Vector3 a = origin;
        const Vector3 b = origin + Vector3{size, range(-0.3f, 0.3f) * size, range(-0.2f, 0.2f)};
        const Vector3 c = origin + Vector3{range(-0.3f, 1) * size, range(-0.3f, 0.3f) * size, size};
        const FacedTriangle target(i % 2 == 0 ? Triangle{a, b, c} : Triangle{a, c, b});
        // A point of the face, or of an edge exactly, the edges' ends and the sides of each taken in turn.
        const float u = range(0, 1);
        const float v = range(0, 1 - u);
        const std::array<Vector3, 3> corners{target.triangle.a, target.triangle.b, target.triangle.c};
        const int edge = i % 3;
        const Vector3 onEdge = corners.at(edge) + (corners.at((edge + 1) % 3) - corners.at(edge)) * u;
        const Vector3 onFace = target.triangle.a + (target.triangle.b - target.triangle.a) * u +
                               (target.triangle.c - target.triangle.a) * v;
        const Vector3 under = i % 4 == 0 ? onEdge : onFace;
        const float radius = range(0.05f, 0.5f);
        const Vector3 feet = under +
                             Vector3{range(-0.05f, 0.05f), 0, range(-0.05f, 0.05f)} * (i % 5 == 0 ? 1.0f : 0.0f) +
                             Vector3::Up() * range(-0.2f, 1.3f);
        const Capsule probe{feet + Vector3::Up() * radius, feet + Vector3::Up() * (radius + range(0, 1.5f)), radius};
        ASSERT_TRUE(SameBits(Separation(probe, target), OneEdgeAtATime::Gap(probe, target, false))) << "case " << i;
        const auto expected = SweepByGaps(
            probe, -Vector3::Up(), 1, [&](const Capsule& moved) { return OneEdgeAtATime::Gap(moved, target, false); });
        const auto found = SweepCapsule(probe, -Vector3::Up(), 1, target);
        ASSERT_EQ(found.has_value(), expected.has_value()) << "case " << i;
        if (found)
            ASSERT_TRUE(SameBits(*found, *expected)) << "case " << i;
    }
}

// A character's ray down from its feet starts on its own capsule's lower end; the cast passes such capsules without
// sweeping, and must give what the sweep gives.
TEST(SeparationTest, ARayDownFromBelowAnUprightCapsuleMissesItAsItsSweepDoes) {
    std::mt19937 random{28};
    std::uniform_real_distribution<float> place{-3000, 3000};
    std::uniform_real_distribution<float> size{0, 2};
    for (int i = 0; i < 20000; ++i) {
        const Vector3 feet{place(random), place(random) / 10, place(random)};
        const float radius = 0.05f + size(random);
        const Capsule target{feet + Vector3{0, radius, 0}, feet + Vector3{0, radius + size(random), 0}, radius};
        const Vector3 aside{size(random) - 1, -size(random) * (i % 2), size(random) - 1};
        for (const Vector3 origin : {feet, feet + aside * (i % 3 == 0 ? 1e-5f : 1.0f)}) {
            const Ray down{origin, -Vector3::Up()};
            const Capsule point{origin, origin, 0};
            ASSERT_FALSE(Separation(point, target).distance > 0 && SweepCapsule(point, down.direction, 10, target))
                << "case " << i;
            ASSERT_FALSE(CastRay(down, 10, target)) << "case " << i;
        }
        // Rays that are not so still meet it.
        const Vector3 below = feet - Vector3{0, 1, 0};
        ASSERT_TRUE(CastRay({below, Vector3::Up()}, 10, target)) << "case " << i;
        ASSERT_TRUE(CastRay({below + Vector3{0, 0, radius * 0.5f}, Vector3{0, 1, -1e-3f}.Normalized()}, 10, target))
            << "case " << i;
    }
}

/// The separating-axis test of two boxes, plainly: the 15 axes, each box's corners projected from the first box's
/// first corner.
bool BoxesOverlapByAxes(const OrientedBox& a, const OrientedBox& b) {
    const std::array<Vector3, 8> aCorners = a.Corners();
    const std::array<Vector3, 8> bCorners = b.Corners();
    const auto separates = [&](Vector3 axis) {
        const auto shadows = [&](const std::array<Vector3, 8>& corners) {
            std::array<float, 8> found;
            std::ranges::transform(corners, found.begin(), [&](Vector3 c) { return Dot(c - aCorners[0], axis); });
            return std::ranges::minmax(found);
        };
        const auto first = shadows(aCorners);
        const auto second = shadows(bCorners);
        return axis.SqrLength() > k_tiny && (first.max < second.min || second.max < first.min);
    };
    std::vector<Vector3> axes(a.axes.begin(), a.axes.end());
    axes.insert(axes.end(), b.axes.begin(), b.axes.end());
    for (const Vector3 edge : a.axes) {
        for (const Vector3 other : b.axes)
            axes.push_back(Cross(edge, other));
    }
    return std::ranges::none_of(axes, separates);
}

/// Boxes of every shape and turn near one another, many of them with the centre of one inside the other, as a bone is
/// in a trigger, and capsules with an end inside a box: the quick answers for those must be the full tests' answers.
TEST(SeparationTest, ABoxOverlapsWhatTheFullTestsSayItOverlaps) {
    Cases cases;
    std::mt19937 random{39};
    std::uniform_real_distribution<float> degrees{-180, 180};
    std::uniform_real_distribution<float> size{0.01f, 2};
    const auto nextBox = [&](Vector3 near) {
        const Vector3 half{size(random), size(random), size(random)};
        return OrientedBox{near + cases.Point() * 1.5f, half,
                           Quaternion::Euler(degrees(random), degrees(random), degrees(random))};
    };
    int boxesOverlapping = 0;
    int capsulesOverlapping = 0;
    for (int i = 0; i < 20000; ++i) {
        const OrientedBox box = nextBox({});
        const OrientedBox other = nextBox(box.center);
        const bool expected = BoxesOverlapByAxes(box, other);
        ASSERT_EQ(Overlap(Shape{box}, Shape{other}), expected) << "case " << i;
        boxesOverlapping += expected;
        const Capsule probe = cases.NextCapsule();
        const bool touches = Separation(probe, box).distance <= 0;
        ASSERT_EQ(Overlap(Shape{probe}, Shape{box}), touches) << "case " << i;
        capsulesOverlapping += touches;
    }
    EXPECT_GT(boxesOverlapping, 2000);
    EXPECT_LT(boxesOverlapping, 18000);
    EXPECT_GT(capsulesOverlapping, 2000);
    EXPECT_LT(capsulesOverlapping, 18000);
}
} // namespace
} // namespace platform
