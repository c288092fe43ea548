#include "../physics/physics_fixture.h"

#include "platform/base/waits.h"
#include "platform/navigation/navigation.h"

namespace platform {
namespace {

class NavigationTest : public PhysicsTest {
protected:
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
    EXPECT_FALSE(navigation.NearestPoint({23, 0, 23}, 4));
    EXPECT_TRUE(navigation.NearestPoint({23, 0, 23}, 6));
    EXPECT_FALSE(navigation.NearestPoint({10, 0.2f, 10}, 0.1f));
    EXPECT_NEAR(navigation.NearestPoint({1, 0, 0}, 100).value().x, 4.5f, 0.25f);
    EXPECT_FALSE(navigation.NearestPoint({NAN, 0, 0}, 50));
}

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalid) {
    AddGround(40);
    AddBox({30, -0.5f, 0}, {10, 1, 10});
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

    EXPECT_FALSE(navigation.FindPath({}, {0, 0, 80}, path));
    EXPECT_TRUE(path.Corners().empty());
}

TEST_F(NavigationTest, ALongPathIsCompleteButCutToAHundredCorners) {
    AddBox({0, -0.5f, 0}, {6, 1, 260});
    for (int i = -60; i < 60; ++i)
        AddBox({i % 2 ? -1.5f : 1.5f, 1.5f, 2.0f * static_cast<float>(i)}, {4, 3, 0.2f});
    ASSERT_TRUE(navigation.FindPath({0, 0, -125}, {0, 0, 125}, path));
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
    EXPECT_FALSE(detour());
    EXPECT_EQ(FramesUntilRebuilt(), 4);
    EXPECT_EQ(surface.LastRebuiltTileCount(), 1u);
    EXPECT_TRUE(detour());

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
        for (int frame = 0; frame < 200; ++frame)
            character.Move(ClampLength((corner - character.Object().Position()).WithY(0), 0.09f).WithY(-0.04f));
    }
    EXPECT_LT(Distance(character.Object().Position(), goal), 0.1f);
}

TEST_F(NavigationTest, TheMeshLiesWithinADecimetreOfAStandingCharactersFeet) {
    AddTerrain(40, [](float x, float z) { return 2.5f * std::sin(x * 0.2f) * std::cos(z * 0.15f); });
    AddRamp({60, 0, 0}, 40.4f, 16);
    CharacterController& character = AddCharacter({});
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

    surface.Object().SetActive(false);
    Place({}).Add<NavMeshSurface>();
    EXPECT_EQ(askAgain(), answers);
}

TEST_F(NavigationTest, APlatformHighInTheSkyIsAsExactAsTheGround) {
    AddGround(30);
    AddBox({0, 299.5f, 0}, {20, 1, 20});
    EXPECT_TRUE(navigation.NearestPoint({0, 300.02f, 0}, 0.1f));
    EXPECT_TRUE(navigation.NearestPoint({0, 0.02f, 0}, 0.1f));
}

} // namespace
} // namespace platform
