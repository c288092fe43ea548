#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "platform/physics/internal/capsule_mover.h"

namespace platform {
namespace {

/// As a character's stride makes it: feet at the origin, skin included.
Walker AWalker() {
    constexpr float k_radius = 0.32f;
    return {{{0, k_radius, 0}, {0, 1.7f - 0.3f, 0}, k_radius}, 0.02f, 0.35f, std::cos(50 * k_degreesToRadians)};
}

/// Room around the body: `across` to its sides, and `upright` above and below.
Bounds Around(Vector3 feet, float across, float upright = 1) {
    const Bounds body = BoundsOf(AWalker().body.MovedBy(feet));
    return {body.center, body.extents + Vector3{across, upright, across}};
}

void AddQuad(std::vector<Triangle>& triangles, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    triangles.push_back({a, b, c});
    triangles.push_back({a, c, d});
}

/// Uneven tiles around the origin, with upright slabs and low steps standing on them.
std::vector<Triangle> Rubble(Random& random) {
    constexpr int k_tiles = 8;
    constexpr float k_tile = 0.5f;
    std::vector<Triangle> triangles;
    std::array<std::array<float, k_tiles + 1>, k_tiles + 1> heights;
    for (auto& row : heights)
        std::ranges::generate(row, [&] { return random.Range(-0.12f, 0.12f); });
    const auto corner = [&](int x, int z) {
        return Vector3{(x - k_tiles / 2) * k_tile, heights[x][z], (z - k_tiles / 2) * k_tile};
    };
    for (int x = 0; x < k_tiles; ++x) {
        for (int z = 0; z < k_tiles; ++z)
            AddQuad(triangles, corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z));
    }
    for (int slab = 0; slab < 6; ++slab) {
        const Vector3 at{random.Range(-1.2f, 1.2f), -0.2f, random.Range(-1.2f, 1.2f)};
        const float angle = random.Range(0.0f, 2 * k_pi);
        const Vector3 along = Vector3{std::cos(angle), 0, std::sin(angle)} * random.Range(0.3f, 1.0f);
        const Vector3 up{0, slab % 2 == 0 ? 2.0f : random.Range(0.25f, 0.45f), 0};
        AddQuad(triangles, at, at + up, at + along + up, at + along);
    }
    return triangles;
}

/// Among the triangles that reach into `known`, when one is given, as a stride gathers them.
std::optional<WalkerState> MoveAmong(std::span<const Triangle> triangles, const std::optional<Bounds>& known,
                                     const WalkerState& from, Vector3 motion) {
    CapsuleMover mover;
    mover.Reset(AWalker(), from.feet);
    for (const Triangle& triangle : triangles) {
        if (!known || BoundsOf(triangle).Intersects(*known))
            mover.AddObstacle(triangle);
    }
    if (known)
        mover.KnowOnlyAcross(*known);
    return mover.Move(from, motion);
}

bool Same(const WalkerState& a, const WalkerState& b) {
    return SameBits(a.feet, b.feet) && SameBits(a.supportHeight, b.supportHeight) &&
           a.touched.below == b.touched.below && a.touched.sides == b.touched.sides &&
           a.touched.above == b.touched.above;
}

std::vector<Triangle> FlatGroundAndWall(float wallX) {
    std::vector<Triangle> triangles;
    AddQuad(triangles, {-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3});
    AddQuad(triangles, {wallX, -1, -3}, {wallX, 3, -3}, {wallX, 3, 3}, {wallX, -1, 3});
    return triangles;
}

/// Where a fall from `above` ends.
WalkerState Fallen(std::span<const Triangle> triangles, Vector3 above) {
    return *MoveAmong(triangles, std::nullopt, {above}, {0, -2, 0});
}

TEST(CapsuleMoverTest, AMoveThatComesNearTheSidesOfWhatIsKnownIsNotFinished) {
    const std::vector<Triangle> triangles = FlatGroundAndWall(0.5f);
    const WalkerState from = Fallen(triangles, {0, 0.1f, 0});
    ASSERT_TRUE(from.touched.below);
    // The wall is beyond what is known, and a walk towards it would go through it.
    const Bounds known = Around(from.feet, 0.1f);
    const Vector3 towards{0.25f, -0.05f, 0};
    const std::optional<WalkerState> stopped = MoveAmong(triangles, std::nullopt, from, towards);
    ASSERT_TRUE(stopped && stopped->touched.sides);
    EXPECT_FALSE(MoveAmong(triangles, known, from, towards));

    const Vector3 away{-0.03f, -0.05f, 0};
    const std::optional<WalkerState> walked = MoveAmong(triangles, known, from, away);
    ASSERT_TRUE(walked);
    EXPECT_TRUE(Same(*walked, *MoveAmong(triangles, std::nullopt, from, away)));

    // A sweep so long that an obstacle beyond the sides could stop it on its last step, however far they are.
    const WalkerState high{from.feet + Vector3{0, 2, 0}};
    const Vector3 drop{0, -2.5f, 0};
    const std::optional<WalkerState> fallen = MoveAmong(triangles, std::nullopt, high, drop);
    ASSERT_TRUE(fallen && fallen->touched.below);
    EXPECT_FALSE(MoveAmong(triangles, Around(high.feet, 1, 3), high, drop));
}

TEST(CapsuleMoverTest, AMoveAmongWhatIsKnownAcrossIsTheMoveAmongEverything) {
    Random random(7);
    int finished = 0;
    int unfinished = 0;
    for (int ground = 0; ground < 40; ++ground) {
        const std::vector<Triangle> triangles = Rubble(random);
        const WalkerState from = Fallen(triangles, {random.Range(-0.5f, 0.5f), 1, random.Range(-0.5f, 0.5f)});
        for (int move = 0; move < 40; ++move) {
            const float angle = random.Range(0.0f, 2 * k_pi);
            const Vector3 motion = Vector3{std::cos(angle), 0, std::sin(angle)} * random.Range(0.0f, 0.25f) +
                                   Vector3{0, random.Range(-0.15f, 0.1f), 0};
            const Bounds known = Around(from.feet, random.Range(0.05f, 0.6f));
            const std::optional<WalkerState> near = MoveAmong(triangles, known, from, motion);
            (near ? finished : unfinished) += 1;
            if (near)
                EXPECT_TRUE(Same(*near, *MoveAmong(triangles, std::nullopt, from, motion))) << ground << " " << move;
        }
    }
    EXPECT_GT(finished, 400);
    EXPECT_GT(unfinished, 100);
}

// A walker sweeps first what it last stood on, as the next landing mostly comes down on it again; that must not change
// which contact is found where two are touched at once, nor let a sweep that would stop sooner be passed over.
TEST(CapsuleMoverTest, AWalkerThatLandsWhereItStoodMovesAsOneThatNeverStood) {
    Random random(11);
    int landed = 0;
    for (int ground = 0; ground < 20; ++ground) {
        // Flat tiles whose edges the walker stands across, where two triangles are touched at once, and rubble.
        std::vector<Triangle> triangles = ground % 2 == 0 ? Rubble(random) : std::vector<Triangle>{};
        for (int x = -8; x < 8 && ground % 2 == 1; ++x) {
            for (int z = -8; z < 8; ++z) {
                const Vector3 corner{x * 0.25f, 0, z * 0.25f};
                AddQuad(triangles, corner, corner + Vector3{0, 0, 0.25f}, corner + Vector3{0.25f, 0, 0.25f},
                        corner + Vector3{0.25f, 0, 0});
            }
        }
        CapsuleMover walker;
        WalkerState state = Fallen(triangles, {random.Range(-0.5f, 0.5f), 1, random.Range(-0.5f, 0.5f)});
        for (int stride = 0; stride < 60; ++stride) {
            const float angle = random.Range(0.0f, 2 * k_pi);
            const Vector3 motion = Vector3{std::cos(angle), 0, std::sin(angle)} * random.Range(0.0f, 0.2f) +
                                   Vector3{0, random.Range(-0.15f, 0.05f), 0};
            // Stands on an edge now and then, and keeps to the middle.
            if (stride % 5 == 0)
                state.feet.x = std::round(state.feet.x * 4) / 4;
            state.feet =
                Vector3{std::clamp(state.feet.x, -1.0f, 1.0f), state.feet.y, std::clamp(state.feet.z, -1.0f, 1.0f)};
            // The obstacles come in another order at each stride, so that what it stood on is found elsewhere.
            std::ranges::rotate(triangles, triangles.begin() + random.Range(0, 3));
            walker.Reset(AWalker(), state.feet);
            for (const Triangle& triangle : triangles)
                walker.AddObstacle(triangle);
            const std::optional<WalkerState> moved = walker.Move(state, motion);
            ASSERT_TRUE(moved);
            ASSERT_TRUE(Same(*moved, *MoveAmong(triangles, std::nullopt, state, motion))) << ground << " " << stride;
            landed += moved->touched.below;
            state = *moved;
        }
    }
    EXPECT_GT(landed, 700);
}

TEST(CapsuleMoverTest, TellsWhetherItWouldPushTheCapsuleOut) {
    const std::vector<Triangle> triangles = FlatGroundAndWall(0.2f);
    for (const auto& [feet, overlaps] : {std::pair{Vector3{0, 0.01f, 0}, true}, std::pair{Vector3{-1, 0.01f, 0}, false},
                                         std::pair{Vector3{-1, -0.05f, 0}, true}}) {
        CapsuleMover mover;
        mover.Reset(AWalker(), feet);
        for (const Triangle& triangle : triangles)
            mover.AddObstacle(triangle);
        EXPECT_EQ(mover.Overlaps(), overlaps) << feet.x << " " << feet.y;
        Vector3 pushed = feet;
        EXPECT_EQ(mover.Recover(pushed), overlaps);
    }
}

/// The planes of gaps measured elsewhere rule obstacles out of the check, which must still find every overlap that a
/// push would mend: over rubble, each gap measured from up to 0.3 m away, the capsule above the ground and sunk in it.
TEST(CapsuleMoverTest, TellsWhetherItWouldPushTheCapsuleOutAmongGapsMeasuredElsewhere) {
    Random random(7);
    const std::vector<Triangle> triangles = Rubble(random);
    const Walker walker = AWalker();
    int overlapping = 0;
    for (int check = 0; check < 3000; ++check) {
        const Vector3 feet{random.Range(-1.0f, 1.0f), random.Range(-0.15f, 0.15f), random.Range(-1.0f, 1.0f)};
        const Vector3 from =
            feet + Vector3{random.Range(-0.3f, 0.3f), random.Range(-0.1f, 0.1f), random.Range(-0.3f, 0.3f)};
        CapsuleMover before;
        before.Reset(walker, from);
        CapsuleMover mover;
        mover.Reset(walker, feet);
        bool pushed = false;
        for (const Triangle& triangle : triangles) {
            const FacedTriangle faced(triangle);
            mover.AddObstacle(faced, before.GapAt(faced), from);
            pushed = pushed || mover.GapAt(faced).distance <= -walker.skinWidth / 4;
        }
        ASSERT_EQ(mover.Overlaps(), pushed) << check;
        overlapping += pushed;
    }
    EXPECT_GT(overlapping, 300);
    EXPECT_LT(overlapping, 2700);
}

} // namespace
} // namespace platform
