/*
 * Builds a two-bone arm and a gun that follows its hand, then checks the solved pose after many
 * frames, with the target out of reach, and with the rig's weight at 0.
 */
#include "animation_test.h"
#include "platform/animation/rig/constraints.h"

namespace platform {
namespace {

using RigTest = AnimationTest;

TEST_F(RigTest, ConstraintsReachTheirTargetsAndDoNotPileUp) {
    GameObject& body = Spawn(R"(
        Animator: {controller: {states: {none: null}}}
        RigBuilder: {layers: [Rig]}
        children:
          Arm: {children: {Elbow: {position: [0, -1, 0], children: {Hand: {position: [0, -1, 0]}}}}}
          Grip: {position: [0, -1, 1], rotation: [0, 90, 0]}
          Hint: {position: [5, 0, 0]}
          Rig:
            Rig: {}
            TwoBoneIkConstraint: {tip: Hand, target: Grip, hint: Hint}
            children:
              Gun: {MultiParentConstraint: {weight: 0.5, sources: [{object: Hand}]}})");
    RunFrames(10);
    EXPECT_LT(Distance(body.FindChild("Hand")->Position(), {0, -1, 1}), 1e-3);
    // The target is 1.414 away and both bones are 1 long, so the elbow stands 0.707 off the
    // middle, on the hint's side.
    EXPECT_GT(body.FindChild("Elbow")->Position().x, 0.7f);
    // Half way from the gun's own origin to the solved hand; adding up over frames would bring it
    // closer to the hand.
    EXPECT_LT(Distance(body.FindChild("Gun")->Position(), {0, -0.5f, 0.5f}), 1e-3);
    EXPECT_NEAR(body.FindChild("Gun")->EulerAngles().y, 45, 0.1);

    body.FindChild("Grip")->SetPosition({0, 0, 9});
    RunFrame();
    // The arm is 2 long, so it stretches straight towards a target 9 away.
    EXPECT_LT(Distance(body.FindChild("Hand")->Position(), {0, 0, 2}), 1e-3);

    body.Require<RigBuilder>().Layers()[0]->SetWeight(0);
    RunFrame();
    EXPECT_LT(Distance(body.FindChild("Hand")->Position(), {0, -2, 0}), 1e-5);
}

} // namespace
} // namespace platform
