/*
 * Builds small scenes of boxes, ramps and terrain and checks the walkable mesh made from them:
 * nearest points, paths, reachability and rebuilds. The fixture places its surface before a test
 * adds solids, and the first question or frame still gives a mesh that includes them. Later
 * changes show only once Rebuild() has been called and its frames have run. Searches share one
 * NavPath, which each search fills anew. The last test goes around the service: it builds tiles
 * itself, loads them into a Detour mesh and compares one function with Detour's own.
 */
#include "../physics/physics_fixture.h"

#include "platform/base/waits.h"
#include "platform/navigation/internal/tile_survey.h"
#include "platform/navigation/internal/tiled_mesh.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"

namespace platform {
namespace {

class NavigationTest : public PhysicsTest {
protected:
    // Returns how many frames it ran, 0 when no rebuild was under way. Rebuilds that overlap count
    // as one stretch, as the loop looks only at IsRebuilding().
    int FramesUntilRebuilt() {
        int frames = 0;
        for (; surface.IsRebuilding(); ++frames)
            RunFrames(1);
        return frames;
    }

    NavMeshSurface& surface = Place({}).Add<NavMeshSurface>();
    Navigation& navigation = Service<Navigation>();
    NavPath path;
};

TEST_F(NavigationTest, TheNearestPointLiesWithinATrueRadiusAndNeverInsideASolid) {
    AddGround(40);
    AddBox({0, 10, 0}, {8, 20, 8});
    // The ground ends at 20 and the mesh about 0.5 before it, so its corner is 3.5 away on both x
    // and z. That would fit a box of half-size 4, but the distance is 3.5 * sqrt(2), about 4.95:
    // beyond a radius of 4, within one of 6.
    EXPECT_FALSE(navigation.NearestPoint({23, 0, 23}, 4));
    EXPECT_TRUE(navigation.NearestPoint({23, 0, 23}, 6));
    EXPECT_FALSE(navigation.NearestPoint({10, 0.2f, 10}, 0.1f));
    // Asked from inside the box, whose side is at x = 4. The answer is the ground outside plus
    // about 0.5 of clearance, not the floor under the box; the roof is within 100 too, but 20 up.
    EXPECT_NEAR(navigation.NearestPoint({1, 0, 0}, 100).value().x, 4.5f, 0.25f);
    EXPECT_FALSE(navigation.NearestPoint({NAN, 0, 0}, 50));
}

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalid) {
    AddGround(40);
    AddBox({30, -0.5f, 0}, {10, 1, 10});
    // The trigger and the character stand on the straight line z = 0. Neither may cut the mesh, so
    // the path must not bend around them.
    AddBox({0, 1, 0}, {2, 2, 2}).SetTrigger(true);
    AddCharacter({3, 0, 0});

    ASSERT_TRUE(navigation.FindPath({-10, 1, 0}, {10, 0, 0}, path));
    EXPECT_TRUE(path.IsComplete());
    EXPECT_NEAR(Distance(path.Corners().front(), {-10, 0, 0}), 0, 0.05f);
    for (const Vector3 corner : path.Corners())
        EXPECT_NEAR(corner.z, 0, 0.05f);

    ASSERT_TRUE(navigation.FindPath({}, {30, 0, 0}, path));
    EXPECT_EQ(path.Status(), PathStatus::Partial);
    EXPECT_NEAR(path.Corners().back().x, 19.4f, 0.4f);

    // No mesh is near z = 80. The search must fail and also empty the path, which still holds the
    // partial result.
    EXPECT_FALSE(navigation.FindPath({}, {0, 0, 80}, path));
    EXPECT_TRUE(path.Corners().empty());
}

TEST_F(NavigationTest, ALongPathIsCompleteButCutToAHundredCorners) {
    AddBox({0, -0.5f, 0}, {6, 1, 260});
    // Walls stand every 2 m and leave gaps on alternate sides: one covers x from -3.5 to 0.5, the
    // next from -0.5 to 3.5. The path turns at each of the 120, more than the corners kept. For
    // negative odd i the remainder is -1, still true, so the sides alternate below zero too.
    for (int i = -60; i < 60; ++i)
        AddBox({i % 2 ? -1.5f : 1.5f, 1.5f, 2.0f * static_cast<float>(i)}, {4, 3, 0.2f});
    ASSERT_TRUE(navigation.FindPath({0, 0, -125}, {0, 0, 125}, path));
    // Complete means that the search reached the goal, not that the last corner kept is the goal.
    EXPECT_TRUE(path.IsComplete());
    EXPECT_EQ(path.Corners().size(), NavPath::k_maxCorners);
}

TEST_F(NavigationTest, ARebuildRedoesOneTileAndEndsOnAFixedFrame) {
    AddGround(96);
    RunFrames(1);
    const auto detour = [&] {
        navigation.FindPath({8, 0, 3}, {8, 0, 13}, path);
        return path.IsComplete() && path.Corners().size() > 2;
    };
    int rebuilds = 0;
    surface.OnRebuiltEvent.Add(&surface, [&] { ++rebuilds; });

    BoxCollider& wall = AddBox({8, 1.7f, 8}, {4, 3.4f, 0.2f});
    surface.Rebuild();
    // The old mesh goes on answering until the rebuild ends, so the path still runs through the
    // new wall.
    EXPECT_FALSE(detour());
    // Three frames and one for the rebuilt tile. A stepped run must take exactly this many.
    EXPECT_EQ(FramesUntilRebuilt(), 4);
    EXPECT_EQ(surface.LastRebuiltTileCount(), 1u);
    EXPECT_TRUE(detour());

    // The second request comes while the first is under way, with the wall gone in between. It
    // must not be dropped or merged: the path ends up straight, and the event has fired once for
    // each of the three Rebuild() calls.
    surface.Rebuild();
    wall.Object().SetActive(false);
    surface.Rebuild();
    FramesUntilRebuilt();
    EXPECT_FALSE(detour());
    EXPECT_EQ(rebuilds, 3);

    wall.Object().SetActive(true);
    surface.Rebuild();
    surface.Object().Destroy();
    RunFrames(1);
    EXPECT_FALSE(navigation.NearestPoint({}, 5));
}

// Answers are kept from one question to the next; a rebuild must not leave an old one standing.
TEST_F(NavigationTest, TheNearestPointFollowsARebuildOfTheSamePlace) {
    AddGround(40);
    const Vector3 place{0, 0.1f, 0};
    for (int asked = 0; asked < 2; ++asked)
        EXPECT_NEAR(navigation.NearestPoint(place, 0.5f).value().y, 0, 0.05f);

    BoxCollider& box = AddBox({0, 1, 0}, {4, 2, 4});
    surface.Rebuild();
    FramesUntilRebuilt();
    // The place is now inside the box, with the top 1.9 above and free ground about 2.5 to the
    // side. Nothing lies within 0.5, and within 3 the top is nearer.
    EXPECT_FALSE(navigation.NearestPoint(place, 0.5f));
    EXPECT_NEAR(navigation.NearestPoint(place, 3).value().y, 2, 0.05f);

    box.Object().SetActive(false);
    surface.Rebuild();
    FramesUntilRebuilt();
    EXPECT_NEAR(navigation.NearestPoint(place, 3).value().y, 0, 0.05f);
}

// Reachability is told from the mesh's connected regions; it must answer as a complete path would, on either side of a
// rebuild that opens a fenced pen.
TEST_F(NavigationTest, ReachabilityAnswersAsACompletePathWouldAndFollowsARebuild) {
    AddGround(60);
    AddBox({20, 1.5f, 20}, {8, 3, 8});
    // The four walls are 8.4 long around a square of 8, so they overlap at the corners and leave
    // no gap until the gate goes.
    BoxCollider& gate = AddBox({-15, 1.7f, -11}, {8.4f, 3.4f, 0.2f});
    AddBox({-15, 1.7f, -19}, {8.4f, 3.4f, 0.2f});
    AddBox({-11, 1.7f, -15}, {0.2f, 3.4f, 8.4f});
    AddBox({-19, 1.7f, -15}, {0.2f, 3.4f, 8.4f});
    RunFrames(1);
    const Vector3 open{0, 0, 0};
    const Vector3 farOpen{25, 0, -20};
    const Vector3 plateau{20, 3, 20};
    const Vector3 pen{-15, 0, -15};
    const Vector3 offMesh{0, 0, 80};
    const std::array points{open, farOpen, plateau, pen, offMesh};
    const auto agrees = [&] {
        for (const Vector3 from : points)
            for (const Vector3 to : points) {
                const bool complete = navigation.FindPath(from, to, path) && path.IsComplete();
                EXPECT_EQ(navigation.IsReachable(from, to), complete)
                    << fmt::format("({}, {}) to ({}, {})", from.x, from.z, to.x, to.z);
            }
    };
    agrees();
    EXPECT_TRUE(navigation.IsReachable(open, farOpen));
    EXPECT_FALSE(navigation.IsReachable(open, plateau));
    EXPECT_FALSE(navigation.IsReachable(open, pen));
    EXPECT_TRUE(navigation.IsReachable(pen, pen));
    EXPECT_FALSE(navigation.IsReachable(open, offMesh));

    gate.Object().SetActive(false);
    surface.Rebuild();
    FramesUntilRebuilt();
    agrees();
    EXPECT_TRUE(navigation.IsReachable(open, pen));
    EXPECT_TRUE(navigation.IsReachable(pen, farOpen));
}

// At real time a frame never waits for the rebuilt tiles: they come in a frame that they are ready by, the same as a
// stepped run's or later, and the bots then see the same mesh.
TEST_F(NavigationTest, AtRealTimeARebuildIsTakenWhenReadyWithoutWaiting) {
    GetClock().isRealTime = true;
    AddGround(200);
    RunFrames(1);
    for (int i = -9; i <= 9; ++i)
        AddBox({static_cast<float>(i) * 10, 1.7f, 8}, {4, 3.4f, 0.2f});
    const MainThreadWaits before = MainThreadWaitsSoFar();
    surface.Rebuild();
    // The tile count is known as soon as Rebuild() returns. A stepped run takes exactly this many
    // frames; here tiles may be ready later, so it is only the least.
    const int leastFrames = 3 + static_cast<int>(surface.LastRebuiltTileCount());
    EXPECT_GE(FramesUntilRebuilt(), leastFrames);
    EXPECT_EQ(MainThreadWaitsSoFar().count, before.count);
    ASSERT_TRUE(navigation.FindPath({8, 0, 3}, {8, 0, 13}, path));
    EXPECT_TRUE(path.IsComplete());
    EXPECT_GT(path.Corners().size(), 2u);
}

TEST_F(NavigationTest, ACharacterCanFollowAPathUpBuiltStairs) {
    AddGround(40);
    AddRamp({0, 0, -2}, std::atan2(3.4f, 4.0f) * k_radiansToDegrees, std::hypot(3.4f, 4.0f));
    AddBox({0, 3.3f, 4}, {4, 0.2f, 4});
    CharacterController& character = AddCharacter({6, 0.1f, 6});
    const Vector3 goal{0, 3.4f, 4};
    ASSERT_TRUE(navigation.FindPath(character.Object().Position(), goal, path) && path.IsComplete());
    for (const Vector3 corner : path.Corners()) {
        // Steers only horizontally, by at most 0.09 a frame and less on the last step so as not to
        // overshoot; 200 frames cover 18 m for each corner. The small drop holds the character to
        // the ground, and the ramp itself lifts it.
        for (int frame = 0; frame < 200; ++frame)
            character.Move(ClampLength((corner - character.Object().Position()).WithY(0), 0.09f).WithY(-0.04f));
    }
    EXPECT_LT(Distance(character.Object().Position(), goal), 0.1f);
}

TEST_F(NavigationTest, TheMeshLiesWithinADecimetreOfAStandingCharactersFeet) {
    AddTerrain(40, [](float x, float z) { return 2.5f * std::sin(x * 0.2f) * std::cos(z * 0.15f); });
    AddRamp({60, 0, 0}, 40.4f, 16);
    CharacterController& character = AddCharacter({});
    // Drops the character from 15, above all the ground sampled, with a move longer than the fall.
    // The mesh is thus measured from where the feet came to rest, not from the height function.
    const auto meshIsNearFeetAt = [&](float x, float z) {
        character.Object().SetPosition({x, 15, z});
        character.Move({0, -20, 0});
        return navigation.NearestPoint(character.Object().Position(), 0.1f).has_value();
    };
    for (float x = -35; x < 35; x += 1.7f) {
        for (float z = -35; z < 35; z += 1.3f)
            EXPECT_TRUE(meshIsNearFeetAt(x, z)) << x << ", " << z;
    }
    for (float z = 1; z < 11; z += 0.37f)
        EXPECT_TRUE(meshIsNearFeetAt(60, z)) << z;
}

// A point that the mesh gave, asked about again, is answered without measuring its own polygon: it must be the answer
// that a mesh which never gave it finds.
TEST_F(NavigationTest, APointThatTheMeshGaveIsAnsweredAsAFreshMeshWould) {
    AddTerrain(20, [](float x, float z) { return 1.5f * std::sin(x * 0.4f) * std::cos(z * 0.3f); });
    AddRamp({0, 0, 8}, 30, 8);
    AddBox({-8, 2.5f, -8}, {4, 0.2f, 4});
    std::vector<Vector3> given;
    for (float x = -12; x < 12; x += 0.7f)
        for (float z = -12; z < 12; z += 0.9f)
            if (const std::optional<Vector3> point = navigation.NearestPoint({x, 1.5f + 2 * std::sin(x * z), z}, 3))
                given.push_back(*point);
    constexpr std::array k_radii{0.1f, 2.5f, 50.0f};
    const auto askAgain = [&] {
        std::vector<std::array<std::uint32_t, 3>> answers;
        for (const Vector3 point : given)
            for (const float radius : k_radii)
                answers.push_back(
                    std::bit_cast<std::array<std::uint32_t, 3>>(navigation.NearestPoint(point, radius).value()));
        return answers;
    };
    const auto answers = askAgain();

    // The new surface covers the same scene but has given none of these points. The answers are
    // compared as bits, so even 0 and -0 would differ.
    surface.Object().SetActive(false);
    Place({}).Add<NavMeshSurface>();
    EXPECT_EQ(askAgain(), answers);
}

TEST_F(NavigationTest, APlatformHighInTheSkyIsAsExactAsTheGround) {
    AddGround(30);
    // The top is at 299.5 + 0.5 = 300, and the question below allows the mesh no more than 0.1
    // from a point just above it.
    AddBox({0, 299.5f, 0}, {20, 1, 20});
    EXPECT_TRUE(navigation.NearestPoint({0, 300.02f, 0}, 0.1f));
    EXPECT_TRUE(navigation.NearestPoint({0, 0.02f, 0}, 0.1f));
}

// A search measures the polygons that it passes by their nearest point, worked out here without testing every detail
// triangle: it must be the library's own to the bit, over the polygons, beside them, on their edges and at the corners
// of their detail triangles, where two triangles meet.
TEST_F(NavigationTest, APolygonsNearestPointIsTheLibrarysOwnToTheBit) {
    AddTerrain(12, [](float x, float z) { return 1.5f * std::sin(x * 0.4f) * std::cos(z * 0.3f); });
    AddRamp({0, 0, 4}, 30, 6);
    const NavSettings settings;
    std::vector<const Shape*> shapes;
    for (const auto& [collider, shape] : Service<Physics>().FindScenery(LayerMask::All()))
        shapes.push_back(shape);
    TileSurvey survey(settings, Bounds{{}, {20, 0, 20}});
    std::vector<TileData> tiles = BuildTiles(settings, survey.FindChanges(shapes), 1);
    dtNavMesh mesh;
    dtNavMeshQuery query;
    const float width = TileWidth(settings);
    const dtNavMeshParams params{{0, 0, 0}, width, width, 64, 1024};
    ASSERT_TRUE(dtStatusSucceed(mesh.init(&params)) && dtStatusSucceed(query.init(&mesh, 64)));
    // With flags of 0 Detour does not own the bytes but keeps pointers into them, so the tiles
    // must stay unchanged for as long as the mesh is used. An empty tile has no header to read and
    // is skipped.
    for (TileData& tile : tiles)
        if (!tile.bytes.empty())
            ASSERT_TRUE(
                dtStatusSucceed(mesh.addTile(tile.bytes.data(), static_cast<int>(tile.bytes.size()), 0, 0, nullptr)));

    int asked = 0;
    int over = 0;
    int differ = 0;
    const auto compare = [&](const dtMeshTile& tile, int index, Vector3 at) {
        const dtPoly& polygon = tile.polys[index];
        const dtPolyRef reference = mesh.getPolyRefBase(&tile) | static_cast<dtPolyRef>(index);
        Vector3 ours;
        Vector3 theirs;
        bool theirsIsOver = false;
        const bool oursIsOver = ClosestPointOnPolygon(query, tile, polygon, reference, at, ours);
        query.closestPointOnPoly(reference, &at.x, &theirs.x, &theirsIsOver);
        ++asked;
        over += oursIsOver ? 1 : 0;
        if (oursIsOver != theirsIsOver ||
            std::bit_cast<std::array<std::uint32_t, 3>>(ours) != std::bit_cast<std::array<std::uint32_t, 3>>(theirs))
            ++differ;
    };
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        // The cast picks Detour's public const overload; on a mutable mesh the private one would
        // be chosen and fail to compile. Unused slots have no header.
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(mesh).getTile(t);
        for (int i = 0; tile && tile->header && i < tile->header->polyCount; ++i) {
            const dtPoly& polygon = tile->polys[i];
            const dtPolyDetail& detail = tile->detailMeshes[i];
            // Polygon corners come first and detail vertices after them, the order in which detail
            // triangles number their corners, so those bytes index this list directly. With 4
            // polygon corners, 5 is the second detail vertex.
            std::vector<Vector3> corners;
            for (int c = 0; c < polygon.vertCount; ++c)
                corners.push_back(std::bit_cast<Vector3>(std::array{tile->verts[polygon.verts[c] * 3],
                                                                    tile->verts[polygon.verts[c] * 3 + 1],
                                                                    tile->verts[polygon.verts[c] * 3 + 2]}));
            for (unsigned c = 0; c < detail.vertCount; ++c) {
                const float* corner = &tile->detailVerts[(detail.vertBase + c) * 3];
                corners.push_back({corner[0], corner[1], corner[2]});
            }
            // Edge middles are added at the end, so the indices read here stay valid as the list
            // grows. Each triangle takes 4 bytes: three corners and its edge flags.
            for (unsigned j = 0; j < detail.triCount; ++j) {
                const unsigned char* triangle = &tile->detailTris[(detail.triBase + j) * 4];
                for (int k = 0; k < 3; ++k)
                    corners.push_back((corners[triangle[k]] + corners[triangle[(k + 1) % 3]]) / 2);
            }
            Bounds box{corners[0], {}};
            for (const Vector3 corner : corners) {
                box.Encapsulate(corner);
                for (const float above : {0.0f, 0.4f, -0.7f})
                    compare(*tile, i, corner + Vector3{0, above, 0});
            }
            for (float x = box.Min().x - 0.5f; x < box.Max().x + 0.5f; x += 0.37f)
                for (float z = box.Min().z - 0.5f; z < box.Max().z + 0.5f; z += 0.41f)
                    compare(*tile, i, {x, box.center.y + 0.3f, z});
        }
    }
    // More than a quarter of the points must lie over their polygon, or the match would mostly
    // speak for points beside it.
    EXPECT_GT(over, asked / 4);
    EXPECT_EQ(differ, 0) << "of " << asked;
}

} // namespace
} // namespace platform
