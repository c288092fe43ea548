/*
 * Drops, throws and joins rigid bodies, runs the simulation for a set time and checks where they
 * end up. Many tests rest on sleep: a settled body reports a velocity of exactly zero, so an exact
 * comparison tells sleeping from moving. A test that wakes a body first asserts that it sleeps,
 * since otherwise the wake would prove nothing. Loops over several cases destroy their bodies and
 * run a few frames before the next case uses the same place.
 */
#include <functional>

#include "physics_fixture.h"

namespace platform {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // Crates have edges of 0.4, so one at rest has its centre 0.2 above its support. The resting
    // heights below follow from that.
    Rigidbody& AddCrate(Vector3 position) { return AddBox(position, Vector3::One() * 0.4f).Object().Add<Rigidbody>(); }
    static Vector3 Where(const Component& component) { return component.Object().Position(); }
};

TEST_F(RigidbodyTest, LandsOnceRestsAndFallsAgainWhenItsSupportGoes) {
    AddTerrain(5, [](float, float) { return 0.0f; });
    BoxCollider& shelf = AddBox({0, 2.9f, 0}, {2, 0.2f, 2});
    Rigidbody& crate = AddCrate({0, 4, 0});
    int landings = 0;
    // Counts contacts with the crate alone. The total must stay at 1 through the five seconds, so
    // resting on the shelf must not enter the contact again.
    shelf.OnCollisionEnterEvent.Add(&shelf, [&](Collider& other) { landings += other.AttachedBody() == &crate; });
    RunSeconds(5);
    // The shelf's top is at 3.0, plus half a crate.
    EXPECT_NEAR(Where(crate).y, 3.2f, 0.02f);
    EXPECT_EQ(crate.Velocity(), Vector3::Zero());
    EXPECT_EQ(landings, 1);
    // The crate is asleep by now, so losing its support has to wake it.
    shelf.Object().Destroy();
    RunSeconds(3);
    EXPECT_NEAR(Where(crate).y, 0.2f, 0.02f);
}

TEST_F(RigidbodyTest, AnImpulseWorksInTheFrameItTurnsDynamicAndShowsSmoothly) {
    Rigidbody& crate = AddCrate({});
    crate.SetKinematic(true);
    // An impulse on a kinematic body must be dropped, not saved up: later the crate may move along
    // z alone, with no trace of these 9 along x.
    crate.AddImpulse({9, 0, 0});
    RunFrames(10);
    EXPECT_EQ(Where(crate), Vector3::Zero());

    crate.SetUseGravity(false);
    crate.SetKinematic(false);
    crate.AddImpulse({0, 0, 3});
    RunFrames(4);
    for (int frame = 0; frame < 20; ++frame) {
        const Vector3 before = Where(crate);
        RunFrames(1);
        // The shown position must advance evenly by 3 / 60 = 0.05 each frame, which would fail if
        // it jumped with the simulation's steps.
        EXPECT_NEAR(Distance(Where(crate) - before, {0, 0, 3 * k_frameTime}), 0, 1e-3f);
    }
    // A move by the game takes effect in full and keeps the velocity: after 60 frames the crate is
    // 3 further along z.
    crate.Object().SetPosition({50, 0, 0});
    RunFrames(60);
    EXPECT_NEAR(Distance(Where(crate), {50, 0, 3}), 0, 0.1f);
}

// A sleeping body is passed over while the game leaves it alone, so each way of touching it must still reach it.
TEST_F(RigidbodyTest, ABodyAsleepTakesOverWhatTheGameDoesToIt) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> touch;
        // Half the crate's edge once the touch has had its effect: 0.2, or 0.4 when it is scaled
        // to twice its size.
        float restingHeight;
    };
    const Case cases[] = {
        {"lifted", [](Rigidbody& crate) { crate.Object().SetPosition({0, 3, 0}); }, 0.2f},
        {"thrown up", [](Rigidbody& crate) { crate.SetVelocity({0, 6, 0}); }, 0.2f},
        {"grown", [](Rigidbody& crate) { crate.Object().SetLocalScale(Vector3::One() * 2); }, 0.4f},
    };
    AddTerrain(10, [](float, float) { return 0.0f; });
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Rigidbody& crate = AddCrate({0, 0.2f, 0});
        RunSeconds(4);
        ASSERT_EQ(crate.Velocity(), Vector3::Zero());
        test.touch(crate);
        RunFrames(2);
        EXPECT_NE(crate.Velocity(), Vector3::Zero());
        RunSeconds(4);
        EXPECT_NEAR(Where(crate).y, test.restingHeight, 0.03f);
        crate.Object().Destroy();
        RunFrames(2);
    }
}

// A body rebuilt beside a sleeping one, as a dropped item is while it grows, wakes it only where the two could touch.
TEST_F(RigidbodyTest, ABodyRebuiltNearbyWakesOnlyWhatItCouldHoldUp) {
    constexpr int k_ground = 4, k_apart = 3;
    AddGround().Object().SetLayer(k_ground);
    // Layer 3 still collides with the ground's layer 4, so the growing crate has a floor in both
    // cases.
    physics.SetLayersCollide(0, k_apart, false);
    for (const auto& [layer, wakes] : {std::pair{k_apart, false}, {0, true}}) {
        SCOPED_TRACE(layer);
        Rigidbody& crate = AddCrate({0, 0.2f, 0});
        RunSeconds(4);
        ASSERT_EQ(crate.Velocity(), Vector3::Zero());
        // The gap between the crates starts at 0.1. At frame 30 the scale is 1.3 and the half edge
        // 0.26, which leaves 0.04: they never touch, so a wake comes from nearness alone.
        Rigidbody& growing = AddCrate({0.5f, 0.2f, 0});
        growing.Object().SetLayer(layer);
        bool woken = false;
        for (int frame = 1; frame <= 30; ++frame) {
            growing.Object().SetLocalScale(Vector3::One() * (1 + frame / 100.0f));
            RunFrames(1);
            // Gathered over all frames, since the crate may be back at rest by the last one.
            woken |= crate.Velocity() != Vector3::Zero();
        }
        EXPECT_EQ(woken, wakes);
        crate.Object().Destroy();
        growing.Object().Destroy();
        RunFrames(2);
    }
}

// A body keeps its box while it lies where it was, and must not keep it once the game has moved it.
TEST_F(RigidbodyTest, ABodyMovedWhileAsleepIsWokenWhereItNowLies) {
    AddGround();
    Rigidbody& crate = AddCrate({0, 0.2f, 0});
    // Grows a second crate at `beside` and tells whether the sleeping one stirred. It then removes
    // the newcomer and waits four seconds, so that the next call finds the crate asleep again.
    const auto wokenByGrowing = [&](Vector3 beside) {
        Rigidbody& growing = AddCrate(beside);
        bool woken = false;
        for (int frame = 1; frame <= 10; ++frame) {
            growing.Object().SetLocalScale(Vector3::One() * (1 + frame / 100.0f));
            RunFrames(1);
            woken |= crate.Velocity() != Vector3::Zero();
        }
        growing.Object().Destroy();
        RunSeconds(4);
        return woken;
    };
    RunSeconds(4);
    ASSERT_EQ(crate.Velocity(), Vector3::Zero());
    EXPECT_TRUE(wokenByGrowing({0.5f, 0.2f, 0}));
    // The move itself wakes the crate, so it must settle again before the two checks. Growth at
    // the old place must then leave it alone, and growth at the new place must wake it.
    crate.Object().SetPosition({10, 0.2f, 0});
    RunSeconds(4);
    ASSERT_EQ(crate.Velocity(), Vector3::Zero());
    EXPECT_FALSE(wokenByGrowing({0.5f, 0.2f, 0}));
    EXPECT_TRUE(wokenByGrowing({10.5f, 0.2f, 0}));
}

TEST_F(RigidbodyTest, NeitherATinyNorAFastBodyFallsThroughTheGround) {
    AddTerrain(10, [](float, float) { return 0.0f; });
    Rigidbody& fast = AddCrate({5.3f, 20, 5.4f});
    // At 60 units per second it covers 1 per frame, more than twice its own edge of 0.4, so it
    // could pass the thin terrain between two steps.
    fast.SetVelocity({0, -60, 0});
    Rigidbody& growing = AddCrate({0.3f, 0.5f, 0.4f});
    growing.SetVelocity({0, -4, 0});
    for (int frame = 0; frame < 240; ++frame) {
        // The scale is 0.5 at frame 47 and 1 at frame 74. The expected height of 0.2 needs it to
        // stay at 1 from there on.
        growing.Object().SetLocalScale(Vector3::One() * InverseLerp(20, 74, static_cast<float>(frame)));
        RunFrames(1);
    }
    EXPECT_NEAR(Where(fast).y, 0.2f, 0.03f);
    EXPECT_NEAR(Where(growing).y, 0.2f, 0.03f);
}

// A body keeps the solids about it from one step to the next; one that appears close in its way is no less in it.
// The sweep against tunnelling keeps the triangles about a body at rest; thrown, it must meet those beyond them too.
TEST_F(RigidbodyTest, ACrateThrownFromRestAtACliffOfTheSameGroundStopsAtIt) {
    // Points up to x = 2 lie at 0 and those from x = 3 at 3, so the cliff is a steep face between
    // them, in the same mesh as the floor the crate rests on.
    AddTerrain(10, [](float x, float) { return x > 2 ? 3.0f : 0.0f; });
    Rigidbody& crate = AddCrate({0, 0.2f, 0});
    RunSeconds(3);
    ASSERT_EQ(crate.Velocity(), Vector3::Zero());
    crate.SetUseGravity(false);
    // This is 1.5 units per frame, enough to carry the crate from its resting place into the face
    // within two frames.
    crate.SetVelocity({90, 0, 0});
    RunSeconds(1);
    EXPECT_LT(Where(crate).x, 2.1f);
}

TEST_F(RigidbodyTest, AWallThatAppearsBeforeAMovingCrateStopsIt) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved there" : "made there");
        Rigidbody& crate = AddCrate({});
        crate.SetUseGravity(false);
        crate.SetVelocity({0.3f, 0, 0});
        // The wall that is moved exists from the start but stands well out of the way, so the
        // crate has already been simulated without it near.
        BoxCollider* wall = moved ? &AddBox({0, 0, 10}, {0.5f, 2, 2}) : nullptr;
        RunSeconds(0.1f);
        const Vector3 inTheWay{0.75f, 0, 0};
        if (wall)
            wall->Object().SetPosition(inTheWay);
        else
            wall = &AddBox(inTheWay, {0.5f, 2, 2});
        RunSeconds(2);
        // The wall's near face is at 0.5, so the crate's centre must stop at 0.3. Unhindered it
        // would reach about 0.63 in the 2.1 seconds.
        EXPECT_LT(Where(crate).x, 0.31f);
        crate.Object().Destroy();
        wall->Object().Destroy();
        RunFrames(2);
    }
}

TEST_F(RigidbodyTest, FallsThroughTriggersAndIgnoredLayers) {
    // The upper slab is a trigger; the lower one is solid, but on a layer that does not collide
    // with the crate's. Each tests one way of being passed through.
    AddBox({0, 2, 0}, {4, 0.5f, 4}).SetTrigger(true);
    AddBox({0, 1, 0}, {4, 0.5f, 4}).Object().SetLayer(3);
    physics.SetLayersCollide(3, 0, false);
    Rigidbody& crate = AddCrate({0, 3, 0});
    RunSeconds(1.5f);
    EXPECT_LT(Where(crate).y, -5);
}

TEST_F(RigidbodyTest, AHingeKeepsToItsOneSidedLimits) {
    GameObject& thigh = InstantiateYaml(R"(
Rigidbody: {kinematic: true}
children:
  Shin:
    Rigidbody: {useGravity: false}
    CapsuleCollider: {center: [0, -0.25, 0], radius: 0.06, height: 0.5}
    RagdollJoint: {axis: [1, 0, 0], lowTwist: 0, highTwist: 100, swing1: 0, swing2: 0}
)");
    Rigidbody& shin = *thigh.FindChild("Shin")->Find<Rigidbody>();
    for (const auto& [spin, limit] : {std::pair{3.0f, 100.0f}, {-3.0f, 0.0f}}) {
        for (int frame = 0; frame < 180; ++frame) {
            // Set anew each frame so that the shin keeps pushing against its limit. Three seconds
            // at 3 radians per second would turn it by 9 radians, far past 100 degrees, if the
            // joint did not hold.
            shin.SetAngularVelocity({spin, 0, 0});
            RunFrames(1);
        }
        EXPECT_LT(Angle(shin.Object().Rotation(), Quaternion::Euler(limit, 0, 0)), 10) << spin;
        // The thigh is fixed at the origin, so this is how far the joint has let the shin drift
        // from its pivot.
        EXPECT_LT(Where(shin).Length(), 0.03f);
    }
}

// Adds dropped items to the crates of the base class. An item's box is 0.25 high with its centre
// at 0.125, so its position marks its underside: an item placed at height 0 lies right on the
// ground.
class ItemTest : public RigidbodyTest {
protected:
    /// Away from the origin, where positions are as coarse as on an island.
    static constexpr Vector3 k_site{-3.2f, 3.125f, -12.6f};

    /// A dropped item: a small flat box that does not turn.
    Rigidbody& AddItem(Vector3 position) {
        GameObject& item = InstantiateYaml(R"(
Rigidbody: {drag: .4, angularDrag: 2, friction: .9, bounciness: .1, freezeRotation: true}
BoxCollider: {size: [.5, .25, .5], center: [0, .125, 0]}
)");
        item.SetPosition(k_site + position);
        return *item.Find<Rigidbody>();
    }
};

// Each case ends with every body asleep, its velocity zero.
TEST_F(ItemTest, SettledItemsSleepWhereTheyLie) {
    struct Case {
        const char* name;
        std::vector<Vector3> items;
        /// A slab over the ground, pressing into the first item from above.
        bool pressed;
    };
    const Case cases[] = {
        {"one on the ground", {{0, 0.3f, 0}}, false},
        {"one lying on another", {{0, 0.05f, 0}, {0.2f, 0.45f, 0.3f}}, false},
        // It shivers between the two and is never slow, but it stays where it is.
        {"one caught between the ground and a slab", {{0, 0, 0}}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Holds the case's fixed boxes, so that destroying this one object clears them all away.
        GameObject& scene = Place({});
        // The slab's top is level with `k_site`, so the heights in the cases are heights above the
        // ground.
        AddBox(k_site + Vector3{0, -0.5f, 0}, {20, 1, 20}).Object().SetParent(&scene);
        // The slab's underside is at 0.2 while the item is 0.25 high, so the two overlap by 0.05
        // and the item can never lie free.
        if (test.pressed)
            AddBox(k_site + Vector3{0, 0.3f, 0}, {2, 0.2f, 2}).Object().SetParent(&scene);
        std::vector<Rigidbody*> items;
        for (const Vector3 position : test.items)
            items.push_back(&AddItem(position));
        RunSeconds(12);
        for (const Rigidbody* item : items)
            EXPECT_EQ(item->Velocity(), Vector3::Zero());
        for (Rigidbody* item : items)
            item->Object().Destroy();
        scene.Destroy();
        RunFrames(2);
    }
}

TEST_F(RigidbodyTest, ARagdollCollapsesInOnePieceComesToRestAndIsRevived) {
    AddGround();
    std::vector<GameObject*> bones;
    for (int i = 0; i < 5; ++i) {
        // Each bone is a child of the one before and sits 0.35 above it, at the far end of its
        // parent's capsule, so the five form an upright chain.
        GameObject& bone = Place({0, 0.35f, 0}, i == 0 ? nullptr : bones.back());
        auto& capsule = bone.Add<CapsuleCollider>();
        capsule.SetRadius(0.08f);
        capsule.SetHeight(0.35f);
        capsule.SetCenter({0, 0.175f, 0});
        bone.Add<Rigidbody>();
        // The first bone has no parent to be joined to.
        if (i > 0)
            bone.Add<RagdollJoint>();
        bones.push_back(&bone);
    }
    // Switches between posed bones, which are kinematic triggers, and a limp body of dynamic
    // solids. Collider and body change together, so that a dynamic bone is never a mere trigger
    // that falls through the ground.
    const auto setLimp = [&](bool limp) {
        for (GameObject* bone : bones) {
            bone->Find<Collider>()->SetTrigger(!limp);
            bone->Find<Rigidbody>()->SetKinematic(!limp);
        }
    };

    // The second life starts from bones that lie asleep, so it shows that they can be posed and
    // dropped again.
    for (int life = 0; life < 2; ++life) {
        setLimp(false);
        for (GameObject* bone : bones) {
            bone->SetLocalPosition({0, 0.35f, 0});
            bone->SetLocalRotation({});
        }
        RunFrames(10);
        // Five bones of 0.35 add up to 1.75: while kinematic, the chain must hold its pose in
        // spite of gravity.
        EXPECT_NEAR(bones.back()->Position().y, 1.75f, 1e-4f);
        setLimp(true);
        bones.back()->Find<Rigidbody>()->AddImpulse({3, 0, 1});
        RunSeconds(10);
        // The first bone is skipped, as it has no joint that would keep it 0.35 from anything. For
        // the others that distance shows that the joints held.
        for (GameObject* bone : std::span(bones).subspan(1)) {
            EXPECT_NEAR(bone->LocalPosition().Length(), 0.35f, 0.02f);
            // A capsule lying flat has its axis one radius, 0.08, above the ground.
            EXPECT_NEAR(bone->Position().y, 0.08f, 0.05f);
            EXPECT_EQ(bone->Find<Rigidbody>()->Velocity(), Vector3::Zero());
        }
    }
    setLimp(true);
    // This bone has joints on both sides and is destroyed while they are simulated. Nothing is
    // checked afterwards: the test passes if the frames run through.
    bones[2]->Destroy();
    RunFrames(5);
}

} // namespace
} // namespace platform
