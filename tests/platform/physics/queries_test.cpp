/*
 * Checks casts and overlaps against colliders placed at known spots, with expected distances that
 * follow from the shapes' sizes. Most tests query straight after changing the scene, without
 * running a frame, so they also require that changes to transforms, shapes and enabled states
 * reach the queries at once. Results land in buffers owned by the test, and the returned range
 * tells how many entries were filled.
 */
#include "physics_fixture.h"

#include "platform/model/mesh_shapes.h"
#include "platform/physics/trigger_cluster.h"

namespace platform {
namespace {

using QueriesTest = PhysicsTest;

constexpr float k_noLimit = 2147483648.0f;
constexpr Ray k_forward{{}, Vector3::Forward()};

TEST_F(QueriesTest, ARayHitsEveryShapeFromOutsideAndNoneFromInside) {
    const Vector3 center{0, 0, 10};
    Collider* const colliders[] = {&AddBox(center, Vector3::One()), &Place(center).Add<SphereCollider>(),
                                   &Place(center).Add<CapsuleCollider>(), &AddMesh(MakeCube(), center)};
    // The four share one centre, so each is tested with the others switched off.
    for (Collider* collider : colliders)
        collider->SetEnabled(false);
    for (Collider* collider : colliders) {
        collider->SetEnabled(true);
        RaycastHit buffer[4];
        // The direction has length 3 on purpose: the distance must still come back as 9.5 world
        // units, not as a multiple of the direction.
        const auto hits = physics.RaycastAll({{}, {0, 0, 3}}, k_noLimit, buffer);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].collider, collider);
        EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
        EXPECT_NEAR(Distance(hits[0].normal, Vector3::Back()), 0, 1e-3f);
        EXPECT_FALSE(physics.Raycast(k_forward, 9.4f));
        // Both rays start inside, at the centre and 0.3 behind the front face, and are long enough
        // to leave through the back at 10.5. That exit must not count as a hit.
        EXPECT_FALSE(physics.Raycast({center, Vector3::Forward()}, 5));
        EXPECT_FALSE(physics.Raycast({center.WithZ(9.8f), Vector3::Forward()}, 5));
        // The distance is how far the sphere's centre travels: 9.5 to the surface less the radius
        // of 0.25.
        EXPECT_NEAR(physics.SphereCast(k_forward, 0.25f, 20).value().distance, 9.25f, 1e-3f);
        collider->SetEnabled(false);
    }
    EXPECT_FALSE(physics.Raycast(k_forward, k_noLimit));
}

// A ray hits a surface from its outer side alone, so the way down counts entries and the way back
// up counts exits. An odd sum means that the point is inside. Under the roof at x = 96 the way
// down crosses it once and the way up not at all, giving 1; at x = 104 both give 0.
TEST_F(QueriesTest, TheParityOfCrossingsTellsInsideFromOutside) {
    GameObject& area = AddMesh(MakeCube()).Object();
    const auto crossings = [&](Vector3 from, Vector3 to) {
        const Vector3 direction = (to - from).Normalized();
        int count = 0;
        // Starting again just past the hit keeps the next cast from finding the same surface,
        // which would make the loop endless.
        for (; const auto hit = physics.Raycast({from, direction}, Distance(from, to)); ++count)
            from = hit->point + direction * 0.001f;
        return count;
    };
    const Vector3 sky{0, 5000, 0};
    // A negative scale turns the winding of the triangles around, yet their outer side must stay
    // the outer one.
    for (const float mirror : {1.0f, -1.0f}) {
        area.SetLocalScale({200 * mirror, 60, 200});
        for (float x = -120; x <= 120; x += 8) {
            const Vector3 point{x, 1.7f, x};
            EXPECT_EQ((crossings(sky, point) + crossings(point, sky)) % 2 == 1, std::abs(x) < 100) << x;
        }
    }
}

TEST_F(QueriesTest, BuffersKeepTheNearestAndFiltersApply) {
    // The boxes are made out of order, so sorted results cannot come from the order of creation.
    // Each box's layer equals its z.
    for (const float z : {8, 2, 10, 6, 4})
        AddBox({0, 0, z}, Vector3::One()).Object().SetLayer(RoundToInt(z));
    BoxCollider& trigger = AddBox({0, 0, 1}, Vector3::One());
    trigger.SetTrigger(true);

    EXPECT_EQ(physics.Raycast(k_forward, 20).value().collider, &trigger);
    // Layers 6 and 8 pass the mask. The nearer box is centred at 6, so its front is at 5.5.
    EXPECT_EQ(physics.Linecast({}, {0, 0, 20}, LayerMask{1 << 6 | 1 << 8}).value().distance, 5.5f);
    RaycastHit hits[2];
    // Five solid boxes lie on the ray and the buffer holds two: it must end up with the nearest,
    // whatever order the search meets them in.
    ASSERT_EQ(physics.RaycastAll(k_forward, 20, hits, {LayerMask::All(), Triggers::Ignore}).size(), 2u);
    EXPECT_EQ(hits[0].distance, 1.5f);
    EXPECT_EQ(hits[1].distance, 3.5f);

    Collider* found[2];
    // The sphere reaches every box, so the two kept are those nearest its centre: the box at 8
    // ends right there and the one at 10 begins 1 away.
    ASSERT_EQ(physics.OverlapSphere({0, 0, 8.5f}, 20, found).size(), 2u);
    EXPECT_EQ(found[0]->Object().Layer(), 8);
    EXPECT_EQ(found[1]->Object().Layer(), 10);
    // The sphere starts 0.1 from the box that ends at 4.5 and so already overlaps it. Unlike a ray
    // from inside, it reports a hit at distance 0.
    EXPECT_EQ(physics.SphereCast({{0, 0, 4.6f}, Vector3::Forward()}, 0.2f, 5).value().distance, 0);
}

TEST_F(QueriesTest, AnOverlapBesidesACharacterLeavesOutItsControllerAlone) {
    CharacterController& character = AddCharacter({});
    CharacterController& other = AddCharacter({0.4f, 0, 0});
    BoxCollider& ground = AddGround();
    // Naming the character here does not leave it out yet; that takes `besidesNear` as well.
    QueryFilter filter{LayerMask::All(), Triggers::Ignore, &character};
    Collider* found[4];
    const auto overlapping = [&] {
        const auto colliders = physics.OverlapCapsule({0, 0.2f, 0}, {0, 0.5f, 0}, 0.35f, found, filter);
        // Copied out, because the next call writes over `found`.
        return std::vector<Collider*>(colliders.begin(), colliders.end());
    };
    EXPECT_THAT(overlapping(), testing::UnorderedElementsAre(&character, &other, &ground));
    filter.besidesNear = true;
    EXPECT_THAT(overlapping(), testing::UnorderedElementsAre(&other, &ground));
}

/// A controller stays upright: a turn leaves its shape as it was, and a new height takes effect where it stands.
TEST_F(QueriesTest, AControllerKeepsItsShapeThroughTurnsAndTakesANewHeightWhereItStands) {
    CharacterController& character = AddCharacter({});
    Collider* found[2];
    // The probe is a small sphere, so it tells whether the controller's shape comes within 0.05 of
    // that height on its axis.
    const auto reaches = [&](float height) { return !physics.OverlapSphere({0, height, 0}, 0.05f, found).empty(); };
    EXPECT_TRUE(reaches(1.6f));
    character.Object().SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(reaches(1.6f));
    EXPECT_FALSE(reaches(1.9f));
    character.SetHeight(2);
    EXPECT_TRUE(reaches(1.9f));
    character.Object().SetRotation(Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(reaches(1.9f));
    character.SetHeight(1.2f);
    EXPECT_FALSE(reaches(1.6f));
    // Raised by 1, the controller of height 1.2 spans 1 to 2.2, which takes in 1.6 and leaves out
    // 0.5.
    character.Object().SetPosition({0, 1, 0});
    EXPECT_TRUE(reaches(1.6f));
    EXPECT_FALSE(reaches(0.5f));
}

TEST_F(QueriesTest, OverlapsAreExactForTurnedShapes) {
    AddBox({}, {2, 2, 2}, {0, 45, 0});
    AddTerrain(4, [](float, float) { return -10.0f; });
    Collider* found[2];
    const Vector3 half{0.1f, 0.1f, 0.1f};
    // Turned by 45 degrees, the box has a corner at x = 1.414, and the probe spans 1.3 to 1.5.
    EXPECT_EQ(physics.OverlapBox({1.4f, 0, 0}, half, {}, found).size(), 1u);
    // This probe lies within the box's axis-aligned bounds but off its turned face, so a test of
    // bounds alone would report it.
    EXPECT_EQ(physics.OverlapBox({1, 0, 1}, half, {}, found).size(), 0u);
    // Upright, the probe ends at -9.98, just above the terrain. Turned by 45 degrees, its edge
    // reaches down 0.141 to -10.02 and touches.
    EXPECT_EQ(physics.OverlapBox({0.3f, -9.88f, 0.3f}, half, {}, found).size(), 0u);
    EXPECT_EQ(physics.OverlapBox({0.3f, -9.88f, 0.3f}, half, Quaternion::Euler(45, 0, 0), found).size(), 1u);
    // The capsule's near side is at 1.4, short of the corner at 1.414; moved to 1.55 it is at 1.45
    // and clear.
    EXPECT_EQ(physics.OverlapCapsule({1.5f, -5, 0}, {1.5f, 5, 0}, 0.1f, found).size(), 1u);
    EXPECT_EQ(physics.OverlapCapsule({1.55f, -5, 0}, {1.55f, 5, 0}, 0.1f, found).size(), 0u);
    EXPECT_TRUE(physics.CheckSphere({}, 0.1f));
}

TEST_F(QueriesTest, CollidersFollowTheirAncestorsAtOnceAndSurviveAScaleOfZero) {
    GameObject& parent = Place({5, 0, 10});
    AddMesh(MakeCube()).Object().SetParent(&parent, Keep::LocalPose);
    Place({}, &parent).Add<BoxCollider>();
    EXPECT_FALSE(physics.Raycast(k_forward, 20));
    parent.SetLocalScale({});
    // The parent now stands in the ray's way, so nothing but its zero scale keeps the children
    // from being hit.
    parent.SetPosition({0, 0.1f, 10});
    EXPECT_FALSE(physics.Raycast(k_forward, 20));
    parent.SetLocalScale({4, 4, 4});
    RaycastHit hits[3];
    // At scale 4 both children reach from z = 8 to 12, so a ray of 8.01 just meets their fronts.
    EXPECT_EQ(physics.RaycastAll(k_forward, 8.01f, hits).size(), 2u);
}

TEST_F(QueriesTest, AClusterIsPosedOnlyForQueriesThatReachIt) {
    auto& cluster = Place({0, 0, 10}).Add<TriggerCluster>();
    GameObject& bone = Place({}, &cluster.Object());
    bone.SetLayer(9);
    bone.Add<SphereCollider>().SetTrigger(true);
    int poses = 0;
    // The bone starts at the cluster's centre, below the ray at 1.5. It can be hit once this
    // handler has lifted it, so a hit proves that the pose came before the exact test.
    cluster.OnPoseNeededEvent.Add(&cluster, [&] {
        ++poses;
        bone.SetLocalPosition({0, 1.5f, 0});
    });

    const Ray atHead{{0, 1.5f, 0}, Vector3::Forward()};
    // These three miss for different reasons: the ray passes to the side, its mask holds layer 0
    // while the bone is on 9, or triggers are ignored. None may ask for a pose.
    EXPECT_FALSE(physics.Raycast({{5, 1.5f, 0}, Vector3::Forward()}, 20));
    EXPECT_FALSE(physics.Raycast(atHead, 20, LayerMask{1}));
    EXPECT_FALSE(physics.Raycast(atHead, 20, {LayerMask::All(), Triggers::Ignore}));
    EXPECT_EQ(poses, 0);
    EXPECT_TRUE(physics.Raycast(atHead, 20));
    EXPECT_EQ(poses, 1);

    // This destroys the component and not its object, so the bone stays where it was last posed
    // and must be found without a cluster.
    cluster.Destroy();
    RunFrames(1);
    EXPECT_TRUE(physics.Raycast(atHead, 20));
}

} // namespace
} // namespace platform
