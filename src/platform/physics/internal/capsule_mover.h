#pragma once

#include <array>
#include <optional>

#include "platform/math/lanes.h"
#include "platform/physics/collision_flags.h"
#include "platform/physics/geometry/separation.h"

namespace platform {

/// An upright capsule and what it can walk on.
struct Walker {
    /// With its feet at the origin, and its skin included.
    Capsule body;
    float skinWidth = 0;
    float stepOffset = 0;
    /// The least y of the normal of a walkable surface.
    float walkableNormalY = 0;
};

struct WalkerState {
    Vector3 feet;
    CollisionFlags touched;
    /// The height of the point that carries the capsule: above the feet on a slope or the edge of a step.
    float supportHeight = 0;
};

/// The geometry of a character's moves, among the obstacles gathered around it.
class CapsuleMover {
public:
    static constexpr float k_longestPush = 0.3f;

    /// Forgets the obstacles, to gather those around `feet`.
    void Reset(const Walker& walker, Vector3 feet);
    /// The obstacles gathered are those that reach into `known`, but more may lie beyond its sides (not above or
    /// below it). Until the next `Reset`, a move that comes near its sides is not finished.
    void KnowOnlyAcross(const Bounds& known);
    void AddObstacle(const Convex& shape);
    /// With its nearest point to the capsule as it stood at `from`, worked out before.
    void AddObstacle(const FacedTriangle& triangle, const SurfacePoint& gap, Vector3 from) {
        m_obstacles.emplace_back(triangle, gap, from);
    }
    /// Between the capsule as it stands now and `triangle`.
    SurfacePoint GapAt(const FacedTriangle& triangle) const;
    const Walker& CurrentWalker() const { return m_walker; }
    Vector3 Origin() const { return m_origin; }

    /// Whether the capsule overlaps something that `Recover` would push it out of.
    bool Overlaps();
    /// Pushes the capsule out of what it overlaps, but never through something else. Returns whether it moved.
    bool Recover(Vector3& feet);
    /// `from.touched.below` tells whether it stands on the ground, from where it takes steps and follows slopes down.
    /// A move that is the last one again, from the same place among the same obstacles, is not worked out again: a
    /// walker that stands still makes the same move every frame. None for a move that came near the sides of what is
    /// known, where the obstacles beyond could have changed it.
    std::optional<WalkerState> Move(const WalkerState& from, Vector3 motion);

private:
    /// A triangle keeps its normal, which every test of it needs.
    using Part = std::variant<Capsule, OrientedBox, FacedTriangle>;

    struct Obstacle {
        Part shape;
        /// From the capsule at `from`.
        SurfacePoint gap;
        Vector3 from;
    };

    /// The last move and the obstacles it was made among.
    struct LastMove {
        /// Whether its obstacles were only those across the known region, which `from` and `motion` decide.
        bool knownAcross;
        Walker walker;
        WalkerState from;
        Vector3 motion;
        WalkerState to;
        std::vector<Obstacle> obstacles;
    };

    /// The planes of four obstacles' gaps, a lane for each, so that the test that rules most of them out is made for
    /// four at once.
    struct GapPlanes {
        using Four = std::array<float, 4>;
        alignas(16) Four distance;
        /// Each of x, y and z.
        alignas(16) std::array<Four, 3> normal;
        alignas(16) std::array<Four, 3> from;
    };

    /// Those of `m_obstacles`, once they are all gathered.
    void LayOutPlanes();
    bool IsLastMove(const WalkerState& from, Vector3 motion) const;
    WalkerState MoveAnew(const WalkerState& from, Vector3 motion) const;
    static unsigned MayTouch(const GapPlanes& planes, Vector3 feet);
    /// A bit for each of the four obstacles whose plane lets it come nearer than `gap` to the capsule at `feet`.
    static unsigned MayComeWithin(const GapPlanes& planes, Vector3 feet, float gap);
    template <typename MayTouchSome, typename Visit>
    void ForEachThatMayTouch(const MayTouchSome& mayTouch, const Visit& visit) const;
    /// `likely`, an index into `m_obstacles`, is the obstacle likeliest to stop the capsule first; it is swept first.
    std::optional<SurfacePoint> Advance(Vector3& feet, Vector3 motion, std::size_t likely = SIZE_MAX) const;
    /// The obstacle that carried the walker when it last landed, if it is among those gathered now.
    std::size_t LastCarrier() const;
    void Slide(WalkerState& state, Vector3 motion) const;
    void Walk(WalkerState& state, Vector3 motion) const;
    void DuckIfFarther(WalkerState& walked, Vector3 start, Vector3 motion) const;
    std::optional<WalkerState> WalkOverStep(const WalkerState& from, Vector3 motion) const;
    bool Land(WalkerState& state, float drop) const;
    void Fall(WalkerState& state, float drop) const;
    /// Whether the capsule stays far enough within the known region's sides, where obstacles are missing beyond them,
    /// as it sweeps from `start` along `motion`, of `length`; notes it if not.
    bool SweepKeepsAcross(Vector3 start, Vector3 motion, float length) const;
    /// The same for what lies between two corners.
    bool KeepsAcross(Vector3 low, Vector3 high) const;
    bool IsPushedOutOf(const SurfacePoint& gap) const { return gap.distance <= -m_walker.skinWidth / 4; }
    bool IsWalkable(Vector3 normal) const { return normal.y >= m_walker.walkableNormalY; }
    bool Carries(const SurfacePoint& contact, float leastEdgeNormalY) const;

    Walker m_walker;
    Vector3 m_origin;
    std::vector<Obstacle> m_obstacles;
    /// Of `m_obstacles`, four to each.
    std::vector<GapPlanes> m_planes;
    bool m_planesLaidOut = false;
    std::optional<LastMove> m_lastMove;
    /// The corners of the known region, less the slack that a sweep keeps within its sides.
    struct Across {
        Vector3 low;
        Vector3 high;
    };
    std::optional<Across> m_knownAcross;
    mutable bool m_strayed = false;
    /// Which of `m_obstacles` stopped the last advance.
    mutable std::size_t m_stoppedBy = SIZE_MAX;
    /// What carried the walker when it last landed, and where it was among the obstacles then.
    struct Carrier {
        std::size_t index = SIZE_MAX;
        Triangle triangle;
    };
    mutable Carrier m_carrier;
};

} // namespace platform
