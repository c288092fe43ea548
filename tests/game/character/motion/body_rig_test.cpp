/*
 * Covers two ways of adjusting a skeleton. One measures how the local transforms of two skeletons
 * with matching bone names differ, stores offsets for the bones that need them, and adds these to
 * the source bones when a second component is enabled. The other places a foot: a ray looks for
 * ground, the target of the leg's constraint is moved and turned to suit, and the constraint's
 * weight is set to 0 or 1.
 */
#include "game/character/motion/body/foot_ik.h"
#include "game/character/motion/body/retargeting.h"
#include "game/support/game_test.h"
#include "platform/animation/rig/constraints.h"

namespace game {
namespace {

/// Two small skeletons, Hips > Spine > Head, which the tests make differ.
class Retargeting : public GameTest {
protected:
    // The component that applies the offsets starts disabled, because enabling it is what applies
    // them and the preset has to be measured and set first.
    Retargeting()
        : m_scene(InstantiateYaml(R"({children: {
              From: {children: {Hips: {position: [0, 1, 0], children: {Spine: {position: [0, .2, 0], children: {Head: {position: [0, .3, 0]}}}}}}},
              To: {children: {Hips: {position: [0, 1, 0], children: {Spine: {position: [0, .2, 0], children: {Head: {position: [0, .3, 0]}}}}}}},
              Tool: {DifferentBonesFromTo: {rootFrom: From/Hips, rootTo: To/Hips}},
              Model: {RetargetCharacterAnimation: {enabled: false, rootFrom: From/Hips}}}})")) {}

    Transform& From(std::string_view path) { return *m_scene.FindChild(fmt::format("From/{}", path)); }
    Transform& To(std::string_view path) { return *m_scene.FindChild(fmt::format("To/{}", path)); }
    DifferentBonesFromTo& Tool() { return m_scene.FindChild("Tool")->Require<DifferentBonesFromTo>(); }
    RetargetCharacterAnimation& Model() { return m_scene.FindChild("Model")->Require<RetargetCharacterAnimation>(); }

    // Measures first, then looks the bone up; null means that it got no entry. The check is a
    // non-fatal one because a googletest ASSERT cannot be used in a function that returns a value.
    const RetargetedBone* Measured(std::string_view bone) {
        EXPECT_TRUE(Tool().DifferentTransform());
        return Tool().Presset().Find(bone);
    }

    GameObject& m_scene;
};

TEST_F(Retargeting, ABoneThatDiffersOnlyInScaleNeedsNoEntry) {
    To("Hips/Spine").SetLocalScale({2, 2, 2});
    EXPECT_EQ(Measured("Spine"), nullptr);
    EXPECT_TRUE(Tool().Presset().retargetedBones.empty());
}

TEST_F(Retargeting, EachDifferenceGetsItsOwnOffset) {
    To("Hips/Spine").SetLocalRotation(Quaternion::Euler(30, 0, 0));
    To("Hips/Spine/Head").SetLocalRotation(Quaternion::Euler(0, 20, 0));
    To("Hips/Spine/Head").SetLocalScale({1, 2, 1});
    To("Hips").SetLocalPosition({0, 1.1f, 0});
    To("Hips").SetLocalScale({1, 2, 1});
    ASSERT_TRUE(Tool().DifferentTransform());
    const RetargetingPresset& preset = Tool().Presset();

    const RetargetedBone& spine = *preset.Find("Spine");
    EXPECT_TRUE(spine.existRotationOffset);
    EXPECT_FALSE(spine.existPositionOffset || spine.existScaleOffset);
    // The offset leads from the target back to the source: 30 degrees in the target against none
    // in the source gives -30.
    EXPECT_LT(Angle(spine.localRotationOffset, Quaternion::Euler(-30, 0, 0)), 0.01f);

    const RetargetedBone& head = *preset.Find("Head");
    EXPECT_TRUE(head.existRotationOffset && head.existScaleOffset);
    EXPECT_FALSE(head.existPositionOffset);
    EXPECT_EQ(head.localScaleOffset, Vector3(1, 2, 1));

    // The source's position is taken at the target's scale.
    const RetargetedBone& hips = *preset.Find("Hips");
    EXPECT_TRUE(hips.existPositionOffset);
    // The source's height of 1 times the target's scale of 2 is 2, and 1.1 less 2 gives -0.9.
    EXPECT_LT((hips.localPositionOffset - Vector3(0, 1.1f - 2, 0)).Length(), 1e-5f);
}

TEST_F(Retargeting, EveryEnableAppliesTheOffsetsAgain) {
    To("Hips/Spine").SetLocalPosition({0, .3f, 0});
    ASSERT_TRUE(Tool().DifferentTransform());
    Model().SetPresset(&Tool().Presset());
    Model().SetEnabled(true);
    EXPECT_NEAR(From("Hips/Spine").LocalPosition().y, .3f, 1e-5f);
    Model().SetEnabled(false);
    // Disabling does not take the offset back. It is 0.3 less 0.2, so the bone goes from 0.2 to
    // 0.3 and on the second enable to 0.4, while the head has no offset and keeps its 0.3.
    Model().SetEnabled(true);
    EXPECT_NEAR(From("Hips/Spine").LocalPosition().y, .4f, 1e-5f);
    EXPECT_NEAR(From("Hips/Spine/Head").LocalPosition().y, .3f, 1e-5f);
}

TEST_F(Retargeting, ABoneMissingFromTheOtherSkeletonStopsTheMeasurement) {
    // Makes the hips differ, so that an entry exists before the measurement reaches the bone that
    // has no partner.
    To("Hips").SetLocalPosition({0, 2, 0});
    To("Hips/Spine/Head").Object().SetName("Skull");
    EXPECT_FALSE(Tool().DifferentTransform());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Head")));
    EXPECT_NE(Tool().Presset().Find("Hips"), nullptr) << "what was measured stays";
}

/// A foot 0.1 m up, with its lowest allowed height at 0.05 m and its ray from 0.2 m down to -0.3 m.
class FootPlacement : public GameTest {
protected:
    FootPlacement()
        : m_leg(InstantiateYaml(R"({children: {
              Foot: {position: [0, .1, 0], rotation: [0, 40, 0]},
              Target: {position: [.02, .1, .05]},
              RayOrigin: {position: [0, .3, 0]},
              MinHeight: {position: [0, .05, 0]},
              Reference: {MultiParentConstraint: {sources: [{object: Foot}]}},
              Ik: {TwoBoneIkConstraint: {tip: Foot}},
              Placer: {FootIK: {footRefConstraint: Reference, footMinHeightPosition: MinHeight, footRayOrigin: RayOrigin,
                                footTarget: Target, footBone: Foot, footIK: Ik, rayDistance: .5, mask: [Default]}}}})")) {
    }

    // The slab is 0.2 thick, so its centre lies 0.1 below the wanted top. It turns about that
    // centre, so at 20 degrees the surface right above the centre is some 0.006 higher than asked.
    // The frame at the end lets the foot react before the caller looks.
    void Ground(float top, float tilt = 0) {
        InstantiateYaml("{BoxCollider: {size: [2, .2, 2]}}",
                        {.position = Vector3{0, top - .1f, 0}, .rotation = Quaternion::Euler(tilt, 0, 0)});
        RunFrames(1);
    }

    float IkWeight() { return m_leg.FindChild("Ik")->Require<TwoBoneIkConstraint>().Weight(); }
    Transform& Target() { return *m_leg.FindChild("Target"); }

    GameObject& m_leg;
};

TEST_F(FootPlacement, OnGroundBelowItsLowestHeightTheFootPlaysOnButTheTargetFollowsTheSlope) {
    Ground(0, 20);
    EXPECT_EQ(IkWeight(), 0);
    EXPECT_LT(Angle(Target().Rotation() * Vector3::Up(), Quaternion::Euler(20, 0, 0) * Vector3::Up()), 0.1f);
}

TEST_F(FootPlacement, OnAStepTheFootStandsOnIt) {
    Ground(.15f);
    EXPECT_EQ(IkWeight(), 1);
    // The step's 0.15 and the 0.1 at which the foot bone starts add up to 0.25.
    EXPECT_NEAR(Target().Position().y, .25f, 1e-4f);
    EXPECT_NEAR(Target().Position().z, 0, 1e-4f) << "along the foot bone";
}

TEST_F(FootPlacement, WithNoGroundInReachTheTargetKeepsTheFootsRotation) {
    // The target starts without a rotation, so the 40 degrees checked below can only come from the
    // foot.
    RunFrames(1);
    EXPECT_EQ(IkWeight(), 0);
    EXPECT_LT(Angle(Target().Rotation(), Quaternion::Euler(0, 40, 0)), 0.01f);
}

} // namespace
} // namespace game
