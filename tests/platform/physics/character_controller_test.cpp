/*
 * Drives a character controller over floors, slopes, steps, walls and rubble, and checks where its
 * feet end up and how fast it went. A test builds its scene, sets the walker down with StandAt,
 * then calls Walk, which moves it frame by frame and returns the frames spent off the ground and
 * the lowest horizontal speed. The controller has no gravity, so the downward part of a velocity
 * is what presses it to the floor. Walk does not step the physics; tests that need whole frames
 * call RunFrame themselves. The longest tests steer Move directly with a seeded random walk.
 */
#include "physics_fixture.h"

#include "platform/base/random.h"
#include "platform/physics/geometry/separation.h"

namespace platform {
namespace {

// The gap expected between the body and what it touches: feet rest at y = 0.02 on a floor at 0,
// and a wall stops the body's axis 0.3 + 0.02 = 0.32 from its face.
constexpr float k_skin = 0.02f;
constexpr float k_radius = 0.3f;
constexpr float k_sprint = 6.7f;

class CharacterControllerTest : public PhysicsTest {
protected:
    struct Trip {
        int airborneFrames = 0;
        // Horizontal speed. It starts at infinity so that the first frame's speed replaces it; a
        // walk of no frames leaves it infinite.
        float leastSpeed = k_infinity;
    };

    void SetUp() override { RunFrames(2); }

    Vector3 Feet() const { return character.Object().Position(); }

    /// Sets the character down on whatever is just below.
    void StandAt(Vector3 feet) {
        character.SetEnabled(false);
        character.Object().SetPosition(feet);
        character.SetEnabled(true);
        // Reaches down by 1 at most: a start further above the ground leaves the walker in the
        // air, 1 lower than asked.
        character.Move({0, -1, 0});
    }

    // `velocity` is per second and is cut into one Move per frame. The number of frames is
    // rounded, so the way covered can differ from velocity times seconds by up to half a frame's
    // move.
    Trip Walk(Vector3 velocity, float seconds) {
        Trip trip;
        for (int frame = 0; frame < RoundToInt(seconds / k_frameTime); ++frame) {
            character.Move(velocity * k_frameTime);
            trip.airborneFrames += character.IsGrounded() ? 0 : 1;
            trip.leastSpeed = std::min(trip.leastSpeed, character.Velocity().XZ().Length());
        }
        return trip;
    }

    // Made while the fixture is constructed, so it exists before SetUp and before a test adds its
    // ground.
    CharacterController& character = AddCharacter({0, 0.1f, 0});
};

TEST_F(CharacterControllerTest, StandsStillOnFlatGroundAndOnSlopes) {
    AddGround();
    AddRamp({10, 0, 0}, 45, 8);
    // The second start is over the 45 degree ramp, whose surface is 3 high at z = 3, so the drop
    // from 3.5 lands on it.
    for (const Vector3 start : {Vector3{0, 0.5f, 0}, Vector3{10, 3.5f, 3}}) {
        StandAt(start);
        const Vector3 rest = Feet();
        EXPECT_EQ(Walk({0, -2, 0}, 2).airborneFrames, 0);
        EXPECT_EQ(Feet(), rest);
        EXPECT_EQ(rest.XZ(), start.XZ());
        // On the ramp the round bottom touches beside the feet, which hang about 0.3 * (1.414 - 1)
        // + 0.02 * 1.414 = 0.15 over the surface, so the ray needs more than the skin's length.
        EXPECT_TRUE(physics.Raycast({rest, Vector3::Down()}, 0.3f));
    }
}

TEST_F(CharacterControllerTest, HasNoGravityOfItsOwn) {
    StandAt({0, 5, 0});
    // StandAt has already spent its drop of 1, from y = 5 to 4. A level second at speed 1 must
    // then end at {1, 4, 0}.
    Walk({1, 0, 0}, 1);
    EXPECT_NEAR(Distance(Feet(), {1, 4, 0}), 0, 1e-3f);
    EXPECT_FALSE(character.IsGrounded());
}

TEST_F(CharacterControllerTest, GlidesOverTheSeamsOfFloorsAndWalls) {
    // Fifteen floor tiles and fifteen wall pieces, 2 long and 2 apart, abut with seams at z = 1,
    // 3, 5 and so on. The floor's top is at y = 0, the wall's face at x = 200.9.
    for (float z = 0; z < 30; z += 2) {
        AddBox({200, -0.1f, z}, {4, 0.2f, 2});
        AddBox({201, 1.5f, z}, {0.2f, 3, 2});
    }
    StandAt({200.5f, 0.1f, 0});
    // Brings the body against the wall first, at about x = 200.9 - 0.32 = 200.58, so that `start`
    // lies on the line it must then slide along.
    Walk({3, -2, 0}, 0.2f);
    const Vector3 start = Feet();
    const Trip alongWall = Walk({3, -2, 5}, 5);
    EXPECT_EQ(alongWall.airborneFrames, 0);
    EXPECT_NEAR(alongWall.leastSpeed, 5, 0.02f);
    EXPECT_NEAR(Distance(Feet(), start.WithZ(25)), 0, 0.01f);

    AddTerrain(20, [](float, float) { return 0.0f; });
    StandAt({-15, 0.1f, -15});
    // The horizontal speed is the length of (4, 3), which is 5, and the path runs aslant over the
    // grid of triangles.
    const Trip overTriangles = Walk({4, -2, 3}, 6);
    EXPECT_EQ(overTriangles.airborneFrames, 0);
    EXPECT_NEAR(overTriangles.leastSpeed, 5, 0.02f);
}

TEST_F(CharacterControllerTest, RunsUpAndDownThreeBuiltStairsAtFullSpeed) {
    const float angle = std::atan2(3.4f, 4.0f) * k_radiansToDegrees;
    AddGround();
    // Each ramp starts where the last one ends, at z = 2, 6 and 10. The third ends at z = 14 and y
    // = 10.2, level with the top of the landing.
    for (float piece = 0; piece < 3; ++piece)
        AddRamp({0, 3.4f * piece, 2 + 4 * piece}, angle, std::hypot(3.4f, 4.0f));
    AddBox({0, 10.1f, 18}, {4, 0.2f, 8});
    // Running down at 6.7 on this slope loses 6.7 * 3.4 / 4 = 5.7 of height a second, more than
    // either press gives. Staying grounded therefore depends on the controller following the
    // ground down by itself.
    for (const float press : {-2.0f, -5.1f}) {
        StandAt({0, 0.1f, 0});
        const Trip up = Walk({0, press, k_sprint}, 2.5f);
        EXPECT_NEAR(Feet().y, 10.2f + k_skin, 0.005f);
        const Trip down = Walk({0, press, -k_sprint}, 2.5f);
        EXPECT_NEAR(Distance(Feet(), {0, k_skin, 0}), 0, 0.02f);
        EXPECT_EQ(up.airborneFrames + down.airborneFrames, 0);
        EXPECT_NEAR(std::min(up.leastSpeed, down.leastSpeed), k_sprint, 0.05f);
    }
}

TEST_F(CharacterControllerTest, TakesStepsUpToItsLimitAtAnySpeedAndAngle) {
    AddGround();
    BoxCollider& step = AddBox({0, 0, 21}, {100, 1, 40});
    for (const float height : {0.03f, 0.1f, 0.2f, 0.34f, 0.38f, 0.6f}) {
        // The slowest walk still goes 0.5 * 4 = 2 forward, past the step's edge at z = 1, and the
        // fastest stays short of its far end at 41. The last one meets the edge at a shallow
        // angle.
        for (const Vector3 velocity : {Vector3{0, -2, 0.5f}, {0, -2, 2}, {0, -5.1f, k_sprint}, {5, -2, 1}}) {
            // The box is centred at y = 0, so it must be twice as tall as the step that shows:
            // 0.68 for a step of 0.34.
            step.SetSize({100, 2 * height, 40});
            StandAt({0, 0.1f, 0});
            EXPECT_EQ(Walk(velocity, 4).airborneFrames, 0);
            // The limit lies between 0.34, which is climbed, and 0.38, which leaves the walker on
            // the ground in front.
            EXPECT_NEAR(Feet().y, k_skin + (height < 0.35f ? height : 0), 0.005f) << height << " at " << velocity.z;
        }
    }
}

TEST_F(CharacterControllerTest, KeepsItsPaceOnAFlightOfSteps) {
    AddGround();
    // Box i has its top at 0.25 * i and its front at z = 1 + 0.3 * i, so the treads are 0.3 deep
    // and the twelfth, 3 high, begins at z = 4.6.
    for (float i = 1; i <= 12; ++i)
        AddBox({0, 0.125f * i, 11 + 0.3f * i}, {4, 0.25f * i, 20});
    for (const float speed : {1.4f, k_sprint}) {
        StandAt({0, 0.1f, 0});
        // 7 / speed seconds covers 7 units at either speed, which ends on the top step.
        const Trip up = Walk({0, -2, speed}, 7 / speed);
        EXPECT_NEAR(Feet().y, 3 + k_skin, 0.005f);
        const Trip down = Walk({0, -2, -speed}, 7 / speed);
        EXPECT_NEAR(Feet().y, k_skin, 0.005f);
        EXPECT_EQ(up.airborneFrames + down.airborneFrames, 0);
        EXPECT_GT(std::min(up.leastSpeed, down.leastSpeed), speed * 0.95f);
    }
}

TEST_F(CharacterControllerTest, CannotClimbASteepSlopeAndSlidesOffIt) {
    AddGround();
    for (const float degrees : {55.0f, 70.0f, 85.0f}) {
        BoxCollider& slope = AddRamp({0, 0, 1}, degrees, 10, 40);
        StandAt({0, 0.1f, 0});
        EXPECT_EQ(Walk({2, -2, 5}, 2).airborneFrames, 0) << degrees;
        EXPECT_NEAR(Feet().y, k_skin, 0.005f) << degrees;
        // The slope stops the forward part of the walk but must leave the sideways part whole: 2 a
        // second for 2 seconds.
        EXPECT_NEAR(Feet().x, 4, 0.01f) << degrees;

        // Starts above the slope's face. At 55 degrees z is 1 + 2.10 - 0.3 = 2.80, where the
        // surface is about 2.57 high, so the fall meets the slope and has to go on down to the
        // ground.
        StandAt({0, 6, 1 + 3 / std::tan(degrees * k_degreesToRadians) - k_radius});
        Walk({0, -5, 0}, 3);
        EXPECT_NEAR(Feet().y, k_skin, 0.005f) << degrees;
        // The next slope starts at the same place, so this one must be out of the way.
        slope.SetEnabled(false);
    }
}

TEST_F(CharacterControllerTest, RestsInCornersWithoutShiveringAndWalksOutAgain) {
    AddGround();
    for (const float halfAngle : {15.0f, 45.0f, 70.0f}) {
        // The two walls cross at z = 4 and make a corner that narrows towards it. With a half
        // angle of 15 degrees the body fits up to about (0.1 + 0.32) / sin 15 = 1.62 short of the
        // crossing.
        BoxCollider& left = AddBox({0, 2, 4}, {0.2f, 4, 20}, {0, halfAngle, 0});
        BoxCollider& right = AddBox({0, 2, 4}, {0.2f, 4, 20}, {0, -halfAngle, 0});
        StandAt({0.1f, 0.1f, 0});
        Walk({0.3f, -2, 5}, 2);
        const Vector3 rest = Feet();
        // Another second of the same push must not move the body, which shows that it does not
        // swing between the walls.
        Walk({0.3f, -2, 5}, 1);
        EXPECT_LT(Distance(Feet(), rest), 1e-4f) << halfAngle;
        // The lowest speed covers the first frame too, so the walls may not hold the body back as
        // it leaves.
        EXPECT_NEAR(Walk({0, -2, -5}, 0.5f).leastSpeed, 5, 0.01f) << halfAngle;
        left.SetEnabled(false);
        right.SetEnabled(false);
    }
}

TEST_F(CharacterControllerTest, WalksBackOutOfAWedgeUnderASlopingRoof) {
    AddRamp({0, 0, 0}, 35, 12);
    // The floor rises at 35 degrees and the roof at 15, so the room between them shrinks by tan 35
    // - tan 15 = 0.43 for each unit of z.
    AddRamp({0, 3.5f, 0}, 15, 12);
    StandAt({0, 1.2f, 1});
    Walk({0, -2, 5}, 2);
    const float wedged = Feet().z;
    EXPECT_LT(wedged, 4.5f);
    EXPECT_EQ(Walk({0, -2, -5}, 0.4f).airborneFrames, 0);
    // 0.4 seconds at 5 is 2 units, so at most 0.2 may be lost in getting loose.
    EXPECT_LT(Feet().z, wedged - 1.8f);
}

TEST_F(CharacterControllerTest, NeverTunnels) {
    AddTerrain(10, [](float, float) { return 0.0f; });
    AddBox({0, 2, 5}, {20, 4, 0.01f});
    character.Object().SetPosition({0.5f, 300, 0.5f});
    // One Move for the whole way, not a Walk, so the body crosses 300 units to a floor of bare
    // triangles at once, and then meets a wall only 0.01 thick.
    EXPECT_TRUE(character.Move({0, -1000, 0}).below);
    EXPECT_NEAR(Feet().y, k_skin, 0.005f);
    EXPECT_TRUE(character.Move({0, 0, 500}).sides);
    EXPECT_NEAR(Feet().z, 5 - k_radius - k_skin, 0.01f);
}

TEST_F(CharacterControllerTest, FeelsACeilingAndFitsUnderItCrouched) {
    AddGround();
    // The slab's underside is at y = 1.4, its top at 1.6, and it reaches from z = 2 to z = 6.
    AddBox({0, 1.5f, 4}, {4, 0.2f, 4});
    StandAt({0, 0.1f, 0});
    Walk({0, -2, 4}, 1);
    EXPECT_LT(Feet().z, 2);
    character.SetHeight(1.2f);
    Walk({0, -2, 2}, 1);
    // From about z = 2 - 0.32 = 1.68 the crouched body walks 2 further, to 3.68, well under the
    // slab.
    EXPECT_GT(Feet().z, 3.5f);
    EXPECT_TRUE(character.Move({0, 1, 0}).above);

    // Standing up where there is no room pushes it neither through the floor nor onto the roof.
    character.SetHeight(1.7f);
    Walk({0, -2, 0}, 0.5f);
    EXPECT_NEAR(Feet().y, k_skin, 0.005f);
    // The body is now taller than the room of 1.4, yet must be able to walk out past the slab's
    // far edge at z = 6.
    Walk({0, -2, 4}, 1);
    EXPECT_GT(Feet().z, 7);
}

TEST_F(CharacterControllerTest, GetsOutOfWhatIsBuiltOnIt) {
    AddGround();
    StandAt({0, -0.4f, 0});
    EXPECT_NEAR(Feet().y, k_skin, 0.005f);
    // The box spans z from -0.05 to 0.15 and so stands in the walker. The short way out is towards
    // negative z, 0.37, against 0.47 on the other side.
    AddBox({0, 1.7f, 0.05f}, {4, 3.4f, 0.2f});
    Walk({0, -2, 0}, k_frameTime);
    EXPECT_NEAR(Distance(Feet(), {0, k_skin, -0.05f - k_radius - k_skin}), 0, 0.005f);
    // Being pushed out of the box is not to be counted as speed of its own.
    EXPECT_EQ(character.Velocity(), Vector3::Zero());
}

TEST_F(CharacterControllerTest, IsStoppedByCharactersButNotByTriggersOwnPartsOrIgnoredLayers) {
    AddGround();
    AddBox({0, 1, 1}, {4, 2, 0.2f}).SetTrigger(true);
    AddBox({0, 1, 2}, {4, 2, 0.2f}).Object().SetLayer(5);
    physics.SetLayersCollide(0, 5, false);
    Place({0, 1, 0}, &character.Object()).Add<SphereCollider>();
    CharacterController& other = AddCharacter({0, k_skin, 4});
    StandAt({0, 0.1f, 0});
    Walk({0, -2, 5}, 2);
    // The walker has passed the trigger at 1, the ignored layer at 2 and its own sphere, and stops
    // with one skin between the two bodies: 4 - 0.6 - 0.02 = 3.38.
    EXPECT_NEAR(Distance(Feet(), {0, k_skin, 4 - 2 * k_radius - k_skin}), 0, 0.005f);
    other.SetEnabled(false);
    EXPECT_NEAR(Walk({0, -2, 5}, 1).leastSpeed, 5, 0.01f);
}

TEST_F(CharacterControllerTest, WalksAndAsksWithoutAllocatingOnceWarm) {
    AddTerrain(20, [](float x, float) { return x * 0.1f; });
    BoxCollider& zone = AddBox({4, 0, 0}, {2, 8, 8});
    zone.SetTrigger(true);
    int entries = 0;
    zone.OnTriggerEnterEvent.Add(this, [&] { ++entries; });
    const auto thereAndBack = [&] {
        for (int frame = 0; frame < 200; ++frame) {
            character.Move({frame < 100 ? 0.1f : -0.1f, -0.04f, 0});
            physics.CheckSphere(Feet(), 1);
            physics.SphereCast({Feet() + Vector3::Up() * 3, Vector3::Down()}, 0.25f, 5);
            RunFrame();
        }
    };
    // The first run may allocate what is then kept for reuse; the counted second run may not.
    thereAndBack();
    EXPECT_EQ(CountAllocations(thereAndBack), 0u);
    // The zone covers x from 3 to 5 and the walk goes out to 10 and back, so it is entered twice a
    // run, four times in both.
    EXPECT_EQ(entries, 4);
}

// The triangles that a walker keeps around it from frame to frame are those of the mesh as it stands.
TEST_F(CharacterControllerTest, FollowsAStillMeshThatIsMovedOrReshapedUnderIt) {
    MeshCollider& terrain = AddTerrain(6, [](float, float) { return 0.0f; });
    StandAt({0, 0.5f, 0});
    ASSERT_NEAR(Feet().y, 0, 0.05f);
    EXPECT_EQ(Walk({0, -2, 0}, 0.5f).airborneFrames, 0);

    terrain.Object().SetPosition({0, -1, 0});
    // No frame is run after the mesh is moved, so Move itself must see the change. A second at 2
    // gives enough fall for the 1 that the mesh has sunk.
    Walk({0, -2, 0}, 1);
    EXPECT_NEAR(Feet().y, -1, 0.05f) << "it stands on the lowered mesh";
    EXPECT_TRUE(character.IsGrounded());

    terrain.Object().SetPosition({40, -1, 0});
    EXPECT_GT(Walk({0, -2, 0}, 0.5f).airborneFrames, 0) << "the mesh has gone from under it";
    EXPECT_LT(Feet().y, -1.5f);
}

// A walker that stands still makes the same move every frame, and must still feel the ground move, though by less than
// the index notes.
TEST_F(CharacterControllerTest, StandingStillFollowsGroundThatSinksOrRisesALittle) {
    BoxCollider& floor = AddGround();
    StandAt({0, 0.5f, 0});
    Walk({0, -2, 0}, 0.5f);
    const float rest = Feet().y;
    // Both depths are measured from where the floor began: it first sinks by 0.1, then 0.05 puts
    // it higher than before, so one pass goes down and the other up.
    for (const float sunk : {0.1f, 0.05f}) {
        floor.Object().SetPosition({0, -0.5f - sunk, 0});
        Walk({0, -2, 0}, k_frameTime);
        EXPECT_NEAR(Feet().y, rest - sunk, 1e-3f);
        EXPECT_TRUE(character.IsGrounded());
    }
}

// Queries about a character's feet take the triangles that its controller keeps of still meshes, and must answer as a
// search of the meshes' trees would: the same colliders in the same order, the same hits to the bit.
TEST_F(CharacterControllerTest, QueriesNearItAnswerAsWithoutItsKeptTriangles) {
    Random random(11);
    MeshCollider& terrain =
        AddTerrain(14, [](float x, float z) { return 0.9f * std::sin(x * 0.7f) * std::cos(z * 0.6f); });
    MeshCollider& tilted = AddTerrain(4, [](float x, float) { return 0.3f * std::abs(x); });
    tilted.Object().SetPosition({3, 0.4f, -2});
    tilted.Object().SetRotation(Quaternion::Euler(12, 35, -8));
    tilted.Object().SetLocalScale({1.5f, 0.8f, 1.2f});
    BoxCollider& crate = AddBox({-3, 0.2f, 2}, {2, 0.6f, 2}, {0, 20, 0});
    CharacterController& other = AddCharacter({1, 2, 1});
    // Far enough to be no answer, and so many changes that the index forgets what it noted within a few frames.
    std::vector<BoxCollider*> farAway;
    for (int i = 0; i < 40; ++i)
        farAway.push_back(&AddBox({40.0f + i, 0, 40}, {0.5f, 0.5f, 0.5f}));
    StandAt({0, 3, 0});

    // Wide questions ask for a new walk of their own; those of the game's checks fit what a walker keeps.
    const auto compare = [&](int frame, bool wide = true) {
        const Vector3 center = Feet() + Vector3::Up() * 0.14f;
        const Vector3 reach = Vector3::Up() * 0.175f;
        const Ray down{Feet(), Vector3::Down()};
        // `near` is an answer given with the character in the filter, `far` the same question
        // without it. Points, normals and distances are compared without tolerance.
        const auto expectSameHit = [&](const std::optional<RaycastHit>& near, const std::optional<RaycastHit>& far,
                                       float length) {
            ASSERT_EQ(near.has_value(), far.has_value()) << "frame " << frame << ", length " << length;
            if (near) {
                EXPECT_EQ(near->collider.Get(), far->collider.Get()) << "frame " << frame;
                EXPECT_EQ(near->point, far->point) << "frame " << frame;
                EXPECT_EQ(near->normal, far->normal) << "frame " << frame;
                EXPECT_EQ(near->distance, far->distance) << "frame " << frame;
            }
        };
        // The fixed step's two checks asked together, before the others, as the game asks them at each step.
        for (const auto [radius, length] : {std::pair{0.35f, 1.275f}, std::pair{wide ? 2.5f : 0.3f, 1.0f}}) {
            QueryFilter filter{LayerMask::All(), Triggers::Ignore, &character};
            filter.besidesNear = true;
            Collider* together[10];
            Collider* searched[10];
            const auto both = physics.OverlapCapsuleAndRaycast(center + reach, center - reach, radius, together, down,
                                                               length, filter);
            // With `besidesNear` the answer leaves the character out, so it must be taken from the
            // plain search too. The later overlaps do not set it and are compared whole.
            std::vector<Collider*> far;
            std::ranges::remove_copy(physics.OverlapCapsule(center + reach, center - reach, radius, searched,
                                                            {LayerMask::All(), Triggers::Ignore}),
                                     std::back_inserter(far), &character);
            ASSERT_TRUE(std::ranges::equal(both.overlapping, far)) << "frame " << frame << ", radius " << radius;
            expectSameHit(both.hit, physics.Raycast(down, length, {LayerMask::All(), Triggers::Ignore}), length);
        }
        for (const float radius : {0.35f, wide ? 2.5f : 0.3f}) {
            Collider* kept[10];
            Collider* searched[10];
            const auto near = physics.OverlapCapsule(center + reach, center - reach, radius, kept,
                                                     {LayerMask::All(), Triggers::Ignore, &character});
            const auto far = physics.OverlapCapsule(center + reach, center - reach, radius, searched,
                                                    {LayerMask::All(), Triggers::Ignore});
            ASSERT_TRUE(std::ranges::equal(near, far)) << "frame " << frame << ", radius " << radius;
        }
        // A foot's probe, upright and turned, and a wider box.
        for (const Vector3 half : {Vector3{0.03f, 0.15f, 0.075f}, Vector3{0.4f, 0.2f, 0.3f}}) {
            for (const Quaternion turn : {Quaternion::Identity(), Quaternion::Euler(10, frame * 7.0f, -5)}) {
                const Vector3 probe = Feet() + Vector3{0.05f, -0.11f, -0.02f};
                Collider* kept[10];
                Collider* searched[10];
                const auto near =
                    physics.OverlapBox(probe, half, turn, kept, {LayerMask::All(), Triggers::Ignore, &character});
                const auto far = physics.OverlapBox(probe, half, turn, searched, {LayerMask::All(), Triggers::Ignore});
                ASSERT_TRUE(std::ranges::equal(near, far)) << "frame " << frame << ", box " << half.x;
            }
        }
        for (const float length : {1.275f, 0.3f, wide ? 6.0f : 1.0f}) {
            const auto near = physics.Raycast(down, length, {LayerMask::All(), Triggers::Ignore, &character});
            expectSameHit(near, physics.Raycast(down, length, {LayerMask::All(), Triggers::Ignore}), length);
        }
    };

    float fallSpeed = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        // A jump now and then from the ground. The positive speed also keeps the line below from
        // resetting it to the press of -2.
        if (frame % 40 == 0)
            fallSpeed = character.IsGrounded() ? 5 : fallSpeed;
        if (frame == 600)
            terrain.Object().SetPosition({0.3f, -0.2f, 0});
        // Something else moves about it, is taken away and is put back under its feet.
        other.Move((Feet() - other.Object().Position()).WithY(-0.5f) * k_frameTime);
        crate.SetEnabled(frame % 300 < 200);
        for (std::size_t i = 0; i < farAway.size(); ++i)
            farAway[i]->Object().SetPosition({40.0f + i, frame % 2 == 0 ? 0.0f : 2.0f, 40});
        // The crate is moved while disabled and comes back at the next multiple of 300, where the
        // walker stood 50 frames before.
        if (frame % 300 == 250)
            crate.Object().SetPosition(Feet() + Vector3{0.2f, -0.25f, 0.1f});
        // The pull towards the origin grows with distance: at 8 units it is as long as the random
        // part, which keeps the walk on the terrain.
        const Vector3 heading = (OnUnitSphere(random) - Feet() / 8).WithY(0).Normalized();
        fallSpeed = character.IsGrounded() && fallSpeed < 0 ? -2 : fallSpeed - 15 * k_frameTime;
        character.Move((heading * (frame % 200 < 100 ? k_sprint : 0.5f)).WithY(fallSpeed) * k_frameTime);
        RunFrame();
        compare(frame);
    }

    // Standing still while the far changes go on, until what was noted when it last looked is forgotten. It asks the
    // same at every frame, and the ground sinks a little under it.
    BoxCollider& beside = AddBox(Feet() + Vector3{0.4f, 0.1f, 0}, {0.2f, 0.2f, 0.2f});
    beside.SetEnabled(false);
    for (int frame = 1200; frame < 1260; ++frame) {
        beside.SetEnabled(frame >= 1230);
        // Sinks the ground by 0.001, with the walker's own move unchanged.
        if (frame == 1245)
            terrain.Object().SetPosition({0.3f, -0.201f, 0});
        for (std::size_t i = 0; i < farAway.size(); ++i)
            farAway[i]->Object().SetPosition({40.0f + i, frame % 2 == 0 ? 0.0f : 2.0f, 40});
        character.Move({0, -2 * k_frameTime, 0});
        RunFrame();
        compare(frame, false);
    }
}

TEST_F(CharacterControllerTest, RoamsRubbleWithoutSinkingInOrGettingStuck) {
    Random random(7);
    std::vector<OrientedBox> rubble;
    const auto heightAt = [](float x, float z) { return 1.2f * std::sin(x * 0.5f) * std::cos(z * 0.4f); };
    AddTerrain(30, heightAt);
    for (int i = 0; i < 150; ++i) {
        const Vector3 center = Scale(InsideUnitSphere(random), {18, 1.5f, 18});
        const Vector3 size = Abs(InsideUnitSphere(random)) * 4 + Vector3::One() * 0.05f;
        // The boxes stay where they are put, so their world shapes are taken once and tested
        // against the body at each frame.
        rubble.push_back(std::get<OrientedBox>(AddBox(center, size, InsideUnitSphere(random) * 180).WorldShape()));
    }

    StandAt({0, 8, 0});
    float fallSpeed = 0;
    int stuckLegs = 0;
    for (int leg = 0; leg < 1500; ++leg) {
        const Vector3 start = Feet();
        const Vector3 heading = (OnUnitSphere(random) - start / 20).WithY(0).Normalized();
        fallSpeed = character.IsGrounded() && leg % 3 == 0 ? 6 : fallSpeed;
        for (int frame = 0; frame < 30; ++frame) {
            fallSpeed = character.IsGrounded() && fallSpeed < 0 ? -2 : fallSpeed - 15 * k_frameTime;
            character.Move((heading * k_sprint).WithY(fallSpeed) * k_frameTime);
            const auto body = std::get<Capsule>(character.WorldShape());
            for (const OrientedBox& box : rubble)
                ASSERT_GT(Separation(body, box).distance, 0) << "leg " << leg;
            // The mesh is flat between its vertices and can lie below the curve, hence the 0.1.
            ASSERT_GT(Feet().y, heightAt(Feet().x, Feet().z) - 0.1f) << "leg " << leg;
            // A true fall from rest would need 20 * 20 / (2 * 15) = 13 units to get this fast, so
            // a body at this speed hangs somewhere without counting as grounded.
            ASSERT_GT(fallSpeed, -20) << "hanging in leg " << leg;
        }
        // One leg may well end against a wall. The heading is drawn anew for each leg, so only
        // fifteen in a row with hardly any progress count as stuck.
        stuckLegs = Distance(Feet(), start) < 0.05f ? stuckLegs + 1 : 0;
        ASSERT_LT(stuckLegs, 15) << "leg " << leg;
    }
}

} // namespace
} // namespace platform
