#include <limits>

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

// Parents turned about the vertical alone (their axes hold exact zeros), about every axis, flattened, mirrored through
// a negative zero, far off and lost at infinity; children moved by zeros of both signs, huge, tiny and unending
// amounts, or turned or scaled next to the identity. A child that only moves may take its parent's axes, but only
// where the products' sums would give them back.
TEST_F(Transforms, AChildThatOnlyMovesKeepsTheBitsOfTheProducts) {
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Pose> parents = {
        {{1, 2, 3}, Quaternion::Euler(0, 37, 0), Vector3::One()},
        {{-4, 0, 9}, Quaternion::Euler(0, -143, 0), Vector3::One()},
        {{0.5F, -0.0F, 2}, Quaternion::Euler(21, -75, 4), {2, 2, 2}},
        {{1, 1, 1}, Quaternion::Identity(), {-0.0F, 1, 1}},
        {{1, 1, 1}, Quaternion{-0.0F, 0.6F, 0, 0.8F}, Vector3::One()},
        {{1e30F, -1e30F, 0}, Quaternion::Euler(0, 90, 0), {1, 0, 1}},
        {{k_infinity, 0, 0}, Quaternion::Identity(), Vector3::One()},
        {{nan, 0, 0}, Quaternion::Euler(0, 10, 0), Vector3::One()},
    };
    const std::vector<Pose> children = {
        {{}, Quaternion::Identity(), Vector3::One()},
        {{-0.0F, 0, -0.0F}, Quaternion::Identity(), Vector3::One()},
        {{0.6F, 0.15F, -2.6F}, Quaternion::Identity(), Vector3::One()},
        {{1e-40F, -1e20F, k_infinity}, Quaternion::Identity(), Vector3::One()},
        {{0, 1.6F, 0}, Quaternion{0, -0.0F, 0, 1}, Vector3::One()},
        {{0, 1.6F, 0}, Quaternion::Identity(), {1, 1, -1}},
    };
    const std::vector<Vector3> points = {{}, {-0.0F, 3, -0.0F}, {1.5F, -2, 1e-38F}, {k_infinity, 1, 1}, {nan, 0, 0}};
    const auto turnedBack = [](const Pose& pose, Vector3 point) {
        return Unscale(pose.rotation.Inverse() * (point - pose.position), pose.scale);
    };
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent);
    for (const Pose& a : parents)
        for (const Pose& b : children) {
            parent.SetLocalPose(a.position, a.rotation, a.scale);
            child.SetLocalPose(b.position, b.rotation, b.scale);
            const Matrix4 product = parent.LocalToWorld() * Matrix4::FromPose(b.position, b.rotation, b.scale);
            EXPECT_TRUE(SameBits(child.LocalToWorld(), product)) << a.rotation.y << " " << b.position.x;
            EXPECT_TRUE(SameBits(child.Rotation(), parent.Rotation() * b.rotation)) << a.rotation.y;
            for (const Vector3 point : points)
                EXPECT_TRUE(SameBits(child.InverseTransformPoint(point), turnedBack(b, turnedBack(a, point))))
                    << a.rotation.y << " " << b.position.x << " " << point.x;
        }
}

} // namespace
} // namespace platform
