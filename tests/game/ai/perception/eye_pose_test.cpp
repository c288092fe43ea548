/*
 * Checks that ReadEye, which works out an eye's world pose from the objects above it, agrees bit
 * for bit with the pose the scene itself gives. The scene refreshes a pose when asked for it, so a
 * test sets the local poses, calls ReadEye, and only then asks the eye for its position and
 * rotation. The poses are chosen for the places where a shortcut in the arithmetic would show:
 * zeros of either sign, uneven scales, rotations not of unit length, infinities and NaN.
 */
#include "game/ai/perception/eye_pose.h"
#include "platform/math/scalar.h"
#include "platform/scene/game_object.h"
#include "support/world_test.h"

namespace game {
namespace {

using platform::GameObject;
using platform::SameBits;

// A local pose for the tables below; entries that leave out the scale get one on each axis.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

/// A body and a camera rig below it: the root, two handles and the eye, as the characters' cameras are made.
class EyePoses : public platform::WorldTest {
protected:
    // Members are initialised in the order of their declaration, so a parent must stay above its
    // child here.
    GameObject& m_body = GameObject::Create("body");
    GameObject& m_pivot = GameObject::Create("pivot", &m_body);
    GameObject& m_root = GameObject::Create("root", &m_pivot);
    GameObject& m_recoil = GameObject::Create("recoil", &m_root);
    GameObject& m_shake = GameObject::Create("shake", &m_recoil);
    GameObject& m_eye = GameObject::Create("eye", &m_shake);

    /// The eye as read before anything refreshes it, against its own refreshed pose.
    void ExpectReadAsRefreshed(const std::string& label) {
        // Has to come first: asking the eye for its position refreshes it, and the read would then
        // no longer be tested on stale poses.
        const EyePose read = ReadEye(m_eye, m_root);
        // Bits rather than ==, which takes 0.0 and -0.0 for equal and a NaN for different from
        // itself.
        EXPECT_TRUE(SameBits(read.position, m_eye.Position())) << label;
        EXPECT_TRUE(SameBits(read.rotation, m_eye.Rotation())) << label;
    }
};

TEST_F(EyePoses, TheEyeReadIsItsRefreshedPoseToTheBitAtRestAndMoved) {
    // The third rotation is not of unit length (its squares add up to 0.9) and goes with an uneven
    // scale and very unequal coordinates; the last body has an infinite scale. Results need not be
    // sensible, just the same both ways.
    const std::vector<Pose> bodies = {
        {{12.5F, 3.25F, -40.1F}, Quaternion::Euler({0, 37, 0})},
        {{0.0F, 1.5F, -0.0F}, Quaternion::Identity()},
        {{-7, 1e-7F, 2e6F}, Quaternion{0.1F, 0.7F, -0.2F, 0.6F}, {1, 2, 0.5F}},
        {{3, 4, 5}, Quaternion{-0.0F, 0.6F, 0.0F, 0.8F}},
        {{3, 4, 5}, Quaternion::Euler({0, 37, 0}), {1, std::numeric_limits<float>::infinity(), 1}},
    };
    const std::vector<Pose> pivots = {
        {{0, 1.6F, 0}, Quaternion::Euler({-12.5F, 0, 0})},
        {{0, 1.6F, 0}, Quaternion::Identity()},
        {{0.0F, -0.0F, 0}, Quaternion::Euler({89, 0, 0})},
    };
    // The handles at rest, with zeros of either sign, and moved by a little.
    const std::vector<Pose> handles = {
        {{}, Quaternion::Identity()},
        {{-0.0F, 0.0F, -0.0F}, Quaternion{-0.0F, 0.0F, -0.0F, 1}},
        {{}, Quaternion::Euler({0.5F, 0, 0})},
        {{0, 0, 0.25F}, Quaternion::Identity()},
        {{}, Quaternion::Identity(), {1, 1, 0.5F}},
    };
    // Only moved, as the rig's root is, or turned.
    const std::vector<Pose> roots = {
        {{0.6F, 0.15F, -2.6F}, Quaternion::Identity()},
        {{0, 0.15F, -2.6F}, Quaternion{0.0F, -0.0F, 0.0F, 1}},
        {{-0.0F, 0, 0}, Quaternion::Identity()},
        {{0.6F, 0.15F, -2.6F}, Quaternion::Euler({0, 0, 3})},
    };
    // Runs 5 bodies, 3 pivots, 4 roots and 25 pairs of handles, 1500 rigs in all.
    for (std::size_t b = 0; b < bodies.size(); ++b)
        for (std::size_t p = 0; p < pivots.size(); ++p)
            for (std::size_t r = 0; r < roots.size(); ++r)
                for (std::size_t h = 0; h < handles.size() * handles.size(); ++h) {
                    m_body.SetLocalPose(bodies[b].position, bodies[b].rotation, bodies[b].scale);
                    m_pivot.SetLocalPose(pivots[p].position, pivots[p].rotation, pivots[p].scale);
                    m_root.SetLocalPose(roots[r].position, roots[r].rotation, roots[r].scale);
                    // One counter covers the pairs: h = 7 gives recoil entry 2 and shake entry 1.
                    const Pose& recoil = handles[h % handles.size()];
                    const Pose& shake = handles[h / handles.size()];
                    m_recoil.SetLocalPose(recoil.position, recoil.rotation, recoil.scale);
                    m_shake.SetLocalPose(shake.position, shake.rotation, shake.scale);
                    // The eye is only moved, never turned or scaled. Adding b shifts its entry
                    // against the recoil's, so that over the bodies a pair of handles meets
                    // different eye offsets: h = 7 gives entry 2 with body 0 and entry 0 with body
                    // 3.
                    m_eye.SetLocalPose(handles[(h + b) % handles.size()].position, Quaternion::Identity(),
                                       Vector3::One());
                    ExpectReadAsRefreshed(fmt::format("body {} pivot {} root {} handles {}", b, p, r, h));
                }
}

// A rig's root without a parent has its own bits for its world pose, zeros of either sign among them, which the sums
// of the handles below may not keep.
TEST_F(EyePoses, ARootsZerosAndUnendingValuesAreReadAsTheHandlesGiveThem) {
    GameObject& root = GameObject::Create("top");
    GameObject& handle = GameObject::Create("handle", &root);
    GameObject& eye = GameObject::Create("lens", &handle);
    const float huge = std::numeric_limits<float>::infinity();
    // Differs from the first entry in one respect at a time: a negative zero, a zero, an infinity
    // or a NaN in position, rotation or scale.
    const std::vector<Pose> roots = {
        {{1, 2, 3}, Quaternion{0.1F, 0.7F, -0.2F, 0.6F}},
        {{-0.0F, 2, 3}, Quaternion{0.1F, 0.7F, -0.2F, 0.6F}},
        {{1, 0.0F, 3}, Quaternion{0.1F, 0.7F, -0.2F, 0.6F}},
        {{1, 2, 3}, Quaternion{-0.0F, 0.6F, 0.0F, 0.8F}},
        {{1, 2, 3}, Quaternion{0.1F, 0.7F, -0.2F, -0.0F}},
        {{huge, 2, 3}, Quaternion{0.1F, 0.7F, -0.2F, 0.6F}},
        {{1, 2, 3}, Quaternion{0.1F, 0.7F, -0.2F, 0.6F}, {1, huge, 1}},
        {{1, 2, 3}, Quaternion{0.1F, 0.7F, std::numeric_limits<float>::quiet_NaN(), 0.6F}},
    };
    for (std::size_t i = 0; i < roots.size(); ++i) {
        root.SetLocalPose(roots[i].position, roots[i].rotation, roots[i].scale);
        // With the handles at rest the eye seems to equal the root, but copying the root's pose
        // would be wrong: -0.0 + 0.0 is 0.0, and an infinite scale times a zero offset is NaN.
        handle.SetLocalPose({}, Quaternion::Identity(), Vector3::One());
        eye.SetLocalPose({}, Quaternion::Identity(), Vector3::One());
        const EyePose read = ReadEye(eye, root);
        EXPECT_TRUE(SameBits(read.position, eye.Position())) << i;
        EXPECT_TRUE(SameBits(read.rotation, eye.Rotation())) << i;
    }
}

TEST_F(EyePoses, AnEyeBelowNoSuchRootIsReadFromItsParent) {
    m_body.SetLocalPose({1, 2, 3}, Quaternion::Euler({10, 20, 30}), Vector3::One());
    // The eye given as the root lies below the pivot, so going up from the pivot never meets it;
    // the result must still be the pivot's full world pose, with the turned body included.
    const EyePose read = ReadEye(m_pivot, m_eye);
    EXPECT_TRUE(SameBits(read.position, m_pivot.Position()));
    EXPECT_TRUE(SameBits(read.rotation, m_pivot.Rotation()));
}

} // namespace
} // namespace game
