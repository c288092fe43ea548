#include "physics_fixture.h"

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

    BoxCollider& zone = AddBox({}, {8, 8, 8});

private:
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

TEST_F(TriggersTest, APickupThatSwitchesItselfOffIsTakenOnce) {
    AddCharacter({-1, 0, 0});
    AddCharacter({1, 0, 0});
    zone.OnTriggerEnterEvent.Add(&zone, [this] { zone.Object().SetActive(false); });
    EXPECT_EQ(Events(), "+");
}

TEST_F(TriggersTest, BonesAreTrackedAndPosedOnlyNearTheBoundary) {
    auto& cluster = Place({}).Add<TriggerCluster>();
    GameObject& bone = Place({0, 1, 0}, &cluster.Object());
    bone.Add<Rigidbody>().SetKinematic(true);
    bone.Add<SphereCollider>().SetTrigger(true);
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

TEST_F(TriggersTest, AClusterAtRestKeepsItsPairsUntilItsSamplingMovesABone) {
    auto& cluster = Place({}).Add<TriggerCluster>();
    GameObject& bone = Place({0, 1, 0}, &cluster.Object());
    bone.Add<Rigidbody>().SetKinematic(true);
    bone.Add<SphereCollider>().SetTrigger(true);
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

} // namespace
} // namespace platform
