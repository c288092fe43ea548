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
    void AddObstacle(const Convex& shape);
    /// With its nearest point to the capsule as it stood at `from`, worked out before.
    void AddObstacle(const FacedTriangle& triangle, const SurfacePoint& gap, Vector3 from) {
        m_obstacles.emplace_back(triangle, gap, from);
    }
    /// Between the capsule as it stands now and `triangle`.
    SurfacePoint GapAt(const FacedTriangle& triangle) const;
    const Walker& CurrentWalker() const { return m_walker; }
    Vector3 Origin() const { return m_origin; }

    /// Pushes the capsule out of what it overlaps, but never through something else. Returns whether it moved.
    bool Recover(Vector3& feet);
    /// `from.touched.below` tells whether it stands on the ground, from where it takes steps and follows slopes down.
    /// A move that is the last one again, from the same place among the same obstacles, is not worked out again: a
    /// walker that stands still makes the same move every frame.
    WalkerState Move(const WalkerState& from, Vector3 motion);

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
    template <typename MayTouchSome, typename Visit>
    void ForEachThatMayTouch(const MayTouchSome& mayTouch, const Visit& visit) const;
    std::optional<SurfacePoint> Advance(Vector3& feet, Vector3 motion) const;
    void Slide(WalkerState& state, Vector3 motion) const;
    void Walk(WalkerState& state, Vector3 motion) const;
    void DuckIfFarther(WalkerState& walked, Vector3 start, Vector3 motion) const;
    std::optional<WalkerState> WalkOverStep(const WalkerState& from, Vector3 motion) const;
    bool Land(WalkerState& state, float drop) const;
    void Fall(WalkerState& state, float drop) const;
    bool IsWalkable(Vector3 normal) const { return normal.y >= m_walker.walkableNormalY; }
    bool Carries(const SurfacePoint& contact, float leastEdgeNormalY) const;

    Walker m_walker;
    Vector3 m_origin;
    std::vector<Obstacle> m_obstacles;
    /// Of `m_obstacles`, four to each.
    std::vector<GapPlanes> m_planes;
    bool m_planesLaidOut = false;
    std::optional<LastMove> m_lastMove;
};

} // namespace platform
