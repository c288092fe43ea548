#include "physics_fixture.h"

#include <functional>
#include <optional>

#include "platform/physics/trigger_cluster.h"

namespace platform {
namespace {

class TriggersTest : public PhysicsTest {
protected:
    TriggersTest() {
        zone.SetTrigger(true);
        zone.OnTriggerEnterEvent.Add(&zone, [this] { m_log += "+"; });
        zone.OnTriggerExitEvent.Add(&zone, [this] { m_log += "-"; });
    }

    /// The enters and exits of the next few steps.
    std::string Events() {
        RunFrames(4);
        return std::exchange(m_log, "");
    }

    /// A trigger on a kinematic body a metre above the cluster's object, as a skeleton's bone is.
    GameObject& AddBone(TriggerCluster& cluster) {
        GameObject& bone = Place({0, 1, 0}, &cluster.Object());
        bone.Add<Rigidbody>().SetKinematic(true);
        bone.Add<SphereCollider>().SetTrigger(true);
        return bone;
    }

    BoxCollider& zone = AddBox({}, {8, 8, 8});
    std::string m_log;
};

TEST_F(TriggersTest, ACharacterEntersAndLeavesOnceAndSceneryNotAtAll) {
    AddGround();
    CharacterController& character = AddCharacter({0, 0.1f, -6});
    Collider* entered = nullptr;
    character.OnTriggerEnterEvent.Add(&character, [&](Collider& other) { entered = &other; });
    EXPECT_EQ(Events(), "");
    character.Move({0, 0, 3});
    EXPECT_EQ(Events(), "+");
    EXPECT_EQ(entered, &zone);
    character.Move({0, 0, 3});
    EXPECT_EQ(Events(), "");
    zone.Object().SetPosition({20, 0, 0});
    EXPECT_EQ(Events(), "-");
}

TEST_F(TriggersTest, ADisabledOrDestroyedColliderHasNoExit) {
    CharacterController& character = AddCharacter({});
    EXPECT_EQ(Events(), "+");
    character.SetEnabled(false);
    EXPECT_EQ(Events(), "");
    character.SetEnabled(true);
    EXPECT_EQ(Events(), "+");
    character.Object().Destroy();
    EXPECT_EQ(Events(), "");
}

TEST_F(TriggersTest, LayersThatDoNotCollideRaiseNothing) {
    physics.SetLayersCollide(0, 27, false);
    AddCharacter({}).Object().SetLayer(27);
    EXPECT_EQ(Events(), "");
}

TEST_F(TriggersTest, OnlyWhatMovesEntersATriggerThatMoves) {
    zone.Object().SetPosition({40, 0, 0});
    AddBox({20, 0, 2}, {1, 1, 1});
    BoxCollider& gainsBody = AddBox({20, 0, -2}, {1, 1, 1});
    BoxCollider& movedByHand = AddBox({-20, 0, 0}, {1, 1, 1});
    BoxCollider& kinematic = AddBox({-20, 0, 20}, {1, 1, 1});
    kinematic.Object().Add<Rigidbody>().SetKinematic(true);
    EXPECT_EQ(Events(), "");
    // Scenery does not enter, neither where the trigger comes to it nor where it is brought to the trigger.
    movedByHand.Object().SetPosition({40, 0, 0});
    EXPECT_EQ(Events(), "");
    // A body made around a collider that stays where it is makes it one that enters.
    Rigidbody& body = gainsBody.Object().Add<Rigidbody>();
    body.SetUseGravity(false);
    zone.Object().SetPosition({20, 0, 0});
    EXPECT_EQ(Events(), "+");
    // A body is found where it has gone to.
    kinematic.Object().SetPosition({-20, 0, -20});
    EXPECT_EQ(Events(), "");
    zone.Object().SetPosition({-20, 0, -20});
    EXPECT_EQ(Events(), "-+");
}

/// A trigger that moves a little at every step tests what it found around itself before, and must still see what
/// comes near, is taken away or gains a body meanwhile, though these do not move again.
TEST_F(TriggersTest, ATriggerMovingStepByStepSeesWhatChangesAroundIt) {
    BoxCollider& scenery = AddBox({3, 0, 45.5f}, {1, 1, 1});
    float z = 50;
    const auto moveFor = [&](int steps) {
        std::string log;
        for (int i = 0; i < steps; ++i) {
            zone.Object().SetPosition({0, 0, z -= 0.01f});
            RunFrames(1);
            log += std::exchange(m_log, "");
        }
        return log;
    };
    EXPECT_EQ(moveFor(10), "");
    CharacterController& character = AddCharacter({0, 0.1f, 45.5f});
    EXPECT_EQ(moveFor(30), "+");
    character.Object().Destroy();
    EXPECT_EQ(moveFor(2), "");
    scenery.Object().Add<Rigidbody>().SetUseGravity(false);
    EXPECT_EQ(moveFor(2), "+");
}

/// What a step places anew reaches a moving trigger's kept search even among other arrivals far away, placed before
/// and after it in the same step.
TEST_F(TriggersTest, AnArrivalAmongOthersFarAwayIsSeenByAMovingTrigger) {
    BoxCollider& before = AddBox({-60, 0, 0}, {1, 1, 1});
    before.Object().Add<Rigidbody>().SetKinematic(true);
    BoxCollider& after = AddBox({60, 0, 0}, {1, 1, 1});
    after.Object().Add<Rigidbody>().SetKinematic(true);
    float z = 50;
    float far = 60;
    const auto step = [&](const std::function<void()>& between) {
        zone.Object().SetPosition({0, 0, z -= 0.01f});
        far = -far;
        before.Object().SetPosition({far, 0, 80});
        between();
        after.Object().SetPosition({far, 0, -80});
        RunFrames(1);
        return std::exchange(m_log, "");
    };
    std::string log;
    for (int i = 0; i < 10; ++i)
        log += step([] {});
    // Just out of the trigger's reach when it comes, and within it as the trigger moves on.
    log += step([&] { AddCharacter({0, 0.1f, 45.5f}); });
    EXPECT_EQ(log, "");
    for (int i = 0; i < 30; ++i)
        log += step([] {});
    EXPECT_EQ(log, "+");
}

/// Touches that begin in one step are told in the order of the colliders' ids, the older side's first: not the order
/// of their newer sides.
TEST_F(TriggersTest, TouchesBeginningTogetherAreToldInTheOrderOfTheirColliders) {
    std::string told;
    const auto hear = [&](Collider& trigger, std::string name) {
        trigger.OnTriggerEnterEvent.Add(&trigger,
                                        [&told, name](Collider& other) { told += name + other.Object().Name() + " "; });
    };
    hear(zone, "Z");
    CharacterController& first = AddCharacter({0, 0.1f, -20});
    first.Object().SetName("a");
    BoxCollider& other = AddBox({}, {8, 8, 8});
    other.SetTrigger(true);
    hear(other, "Y");
    CharacterController& second = AddCharacter({0, 0.1f, -30});
    second.Object().SetName("b");
    RunFrames(2);
    first.Object().SetPosition({0, 0.1f, 1});
    second.Object().SetPosition({0, 0.1f, -1});
    RunFrames(2);
    EXPECT_EQ(told, "Za Zb Ya Yb ");
}

/// A cluster that lies still keeps its pairs without looking at its sphere, and must notice when it is moved.
TEST_F(TriggersTest, AClusterAtRestIsSeenWhenMovedByHand) {
    auto& cluster = Place({20, 0, 0}).Add<TriggerCluster>();
    AddBone(cluster);
    EXPECT_EQ(Events(), "");
    cluster.Object().SetPosition({0, 0, 0});
    EXPECT_EQ(Events(), "+");
    EXPECT_EQ(Events(), "");
    cluster.Object().SetPosition({20, 0, 0});
    EXPECT_EQ(Events(), "-");
}

TEST_F(TriggersTest, ALayerThatCollidesWithNoneRaisesNothingUntilItCollidesAgain) {
    for (int layer = 0; layer < k_layerCount; ++layer)
        physics.SetLayersCollide(27, layer, false);
    zone.Object().SetLayer(27);
    AddCharacter({0, 0, 20});
    zone.Object().SetPosition({0, 0, 20});
    EXPECT_EQ(Events(), "");
    physics.SetLayersCollide(27, 0, true);
    zone.Object().SetPosition({0, 0.1f, 20});
    EXPECT_EQ(Events(), "+");
}

TEST_F(TriggersTest, APickupThatSwitchesItselfOffIsTakenOnce) {
    AddCharacter({-1, 0, 0});
    AddCharacter({1, 0, 0});
    zone.OnTriggerEnterEvent.Add(&zone, [this] { zone.Object().SetActive(false); });
    EXPECT_EQ(Events(), "+");
}

TEST_F(TriggersTest, BonesAreTrackedAndPosedOnlyNearTheBoundary) {
    auto& cluster = Place({}).Add<TriggerCluster>();
    GameObject& bone = AddBone(cluster);
    bool posed = false;
    cluster.OnPoseNeededEvent.Add(&cluster, [&] { posed = true; });
    EXPECT_EQ(Events(), "+");
    EXPECT_FALSE(posed);
    cluster.Object().SetPosition({4.4f, 0, 0});
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(posed);
    bone.SetLocalPosition({0.2f, 1, 0});
    EXPECT_EQ(Events(), "-");
}

// Beside a corner of the trigger the sphere's box meets the trigger's while the sphere, which holds the bones in every
// pose, does not: a skeleton that passes by there is sampled only once its sphere reaches the trigger.
TEST_F(TriggersTest, ASkeletonIsPosedOnlyWhereItsSphereReachesATrigger) {
    auto& cluster = Place({5.2f, 0, 5.2f}).Add<TriggerCluster>();
    AddBone(cluster);
    int poses = 0;
    cluster.OnPoseNeededEvent.Add(&cluster, [&] { ++poses; });
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(poses, 0);
    cluster.Object().SetPosition({4.9f, 0, 4.9f});
    EXPECT_EQ(Events(), "");
    EXPECT_GT(poses, 0);
}

TEST_F(TriggersTest, AClusterAtRestKeepsItsPairsUntilItsSamplingMovesABone) {
    auto& cluster = Place({}).Add<TriggerCluster>();
    GameObject& bone = AddBone(cluster);
    cluster.Object().SetPosition({4.4f, 0, 0});
    // A skeleton that is posed only when asked to, as an animator's is.
    std::optional<Vector3> nextPose;
    cluster.OnPoseNeededEvent.Add(&cluster, [&] {
        if (nextPose)
            bone.SetLocalPosition(*std::exchange(nextPose, std::nullopt));
    });
    EXPECT_EQ(Events(), "+");
    EXPECT_EQ(Events(), "");
    nextPose = Vector3{0.2f, 1, 0};
    EXPECT_EQ(Events(), "-");
    EXPECT_FALSE(nextPose);
    nextPose = Vector3{0, 1, 0};
    EXPECT_EQ(Events(), "+");
    zone.Object().SetPosition({20, 0, 0});
    EXPECT_EQ(Events(), "-");
}

// Once moved, a trigger's leaf keeps room about it: the move back stays within it, changes nothing in the tree, and
// must still be seen.
TEST_F(TriggersTest, ATriggerThatMovesALittleBesideAClusterAtRestIsSeen) {
    auto& cluster = Place({4.4f, 0, 0}).Add<TriggerCluster>();
    AddBone(cluster);
    EXPECT_EQ(Events(), "+");
    EXPECT_EQ(Events(), "");
    zone.Object().SetPosition({-0.2f, 0, 0});
    EXPECT_EQ(Events(), "-");
    zone.Object().SetPosition({});
    EXPECT_EQ(Events(), "+");
}

// A pair needs one side that listens, whichever it is: here a bone, and then a collider that moves, beside a trigger
// that nobody listens to.
TEST_F(TriggersTest, ABoneOrAMovingColliderThatListensHearsATriggerNobodyElseHears) {
    AddBox({30, 0, 0}, {4, 4, 4}).SetTrigger(true);
    auto& cluster = Place({30, 0, 0}).Add<TriggerCluster>();
    auto& bone = *AddBone(cluster).Find<SphereCollider>();
    bone.OnTriggerEnterEvent.Add(&bone, [this] { m_log += "b+"; });
    bone.OnTriggerExitEvent.Add(&bone, [this] { m_log += "b-"; });
    CharacterController& character = AddCharacter({30, 0.1f, -6});
    character.OnTriggerEnterEvent.Add(&character, [this] { m_log += "c+"; });
    EXPECT_EQ(Events(), "b+");
    EXPECT_EQ(Events(), "");
    cluster.Object().SetPosition({40, 0, 0});
    EXPECT_EQ(Events(), "b-");
    character.Move({0, 0, 5});
    EXPECT_EQ(Events(), "c+");
}

} // namespace
} // namespace platform
