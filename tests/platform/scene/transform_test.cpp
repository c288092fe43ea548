#include "platform/math/scalar.h"
#include "platform/scene/game_object.h"
#include "probe.h"

namespace platform {
namespace {

using Transforms = SceneTest;

TEST_F(Transforms, AMoveIsHeardBelowFirstAndOnlyOnceUntilRead) {
    GameObject& root = GameObject::Create("root");
    GameObject& arm = GameObject::Create("arm", &root);
    GameObject& hand = GameObject::Create("hand", &arm);
    GameObject& elbow = GameObject::Create("elbow", &arm);
    const Probe& owner = MakeProbe("owner");
    // The world's end moves them once more, after the test.
    const auto heard = std::make_shared<std::string>();
    for (GameObject* listened : {&arm, &hand})
        listened->OnMovedEvent.Add(&owner, [heard, listened] { *heard += listened->Name() + " "; });
    (void)elbow.Position();
    (void)hand.Position();

    root.SetPosition({1, 0, 0});
    EXPECT_EQ(*heard, "hand arm ");
    root.SetPosition({2, 0, 0});
    EXPECT_EQ(*heard, "hand arm ");

    // The elbow is read, the hand is not: the hand is still stale and is not told again.
    (void)elbow.Position();
    heard->clear();
    root.SetPosition({3, 0, 0});
    EXPECT_EQ(*heard, "arm ");
    EXPECT_EQ(elbow.Position().x, 3);
}

// Odd rotations, mirrored and flattened scales and zeros of both signs, where a different order of the sums would show.
TEST_F(Transforms, APoseReadFromTheParentIsTheRefreshedOneToTheBit) {
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const std::vector<Pose> poses = {
        {{0.1F, -0.0F, 1e7F}, Quaternion::Euler({33, -71, 12.5F}), {1, 1, 1}},
        {{-3.3F, 2.2F, 0.0F}, Quaternion::Euler({-179, 0.01F, 90}), {-1, 2, 0.5F}},
        {{1e-6F, -1e-6F, 7}, Quaternion{0.1F, 0.7F, -0.2F, 0.6F}, {0, 3, -0.0F}},
        {{-0.0F, 0.0F, -0.0F}, Quaternion::Identity(), {1e-3F, 1e3F, 1}},
    };
    GameObject& root = GameObject::Create("root");
    GameObject& middle = GameObject::Create("middle", &root);
    GameObject& leaf = GameObject::Create("leaf", &middle);
    for (size_t i = 0; i < poses.size(); ++i) {
        const Pose& a = poses[i];
        const Pose& b = poses[(i + 1) % poses.size()];
        const Pose& c = poses[(i + 2) % poses.size()];
        root.SetLocalPose(a.position, a.rotation, a.scale);
        middle.SetLocalPose(b.position, b.rotation, b.scale);
        leaf.SetLocalPose(c.position, c.rotation, c.scale);
        for (const Transform* read : {&leaf, &middle, &root}) {
            const Vector3 position = read->PositionFromParent();
            const Quaternion rotation = read->RotationFromParent();
            EXPECT_TRUE(SameBits(position, read->Position())) << i;
            EXPECT_TRUE(SameBits(rotation, read->Rotation())) << i;
            EXPECT_TRUE(SameBits(read->PositionFromParent(), position)) << i;
            EXPECT_TRUE(SameBits(read->RotationFromParent(), rotation)) << i;
        }
    }
}

} // namespace
} // namespace platform
