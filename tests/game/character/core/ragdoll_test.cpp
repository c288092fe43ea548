/*
 * Checks the switch between an animated body and a loose ragdoll on four bare bones, built from a
 * YAML text into which the component under test is written. Switching on frees the bodies, turns
 * on gravity and makes the colliders solid; switching off makes them kinematic triggers again and
 * clears their speed. While it is on, the first bone's speed decides whether the bones are slowed.
 * The last test works the switch from the keyboard, through a component that also turns the
 * animator off and on.
 */
#include "game/character/core/body/character_ragdoll.h"
#include "game/support/game_test.h"
#include "platform/animation/animator.h"
#include "platform/input/input_injector.h"

namespace game {
namespace {

/// Four loose bones high in the air, apart so that they do not touch, and with no joints to pull them. The third has
/// no body.
constexpr std::string_view k_ragdoll = R"(
Ragdolls: [B0, B1, B2, B3]
children:
  B0: {position: [0, 50, 0], SphereCollider: {radius: .1, trigger: true}, Rigidbody: {kinematic: true, useGravity: false}}
  B1: {position: [3, 50, 0], SphereCollider: {radius: .1, trigger: true}, Rigidbody: {kinematic: true, useGravity: false}}
  B2: {position: [6, 50, 0], SphereCollider: {radius: .1, trigger: true}}
  B3: {position: [9, 50, 0], SphereCollider: {radius: .1, trigger: true}, Rigidbody: {kinematic: true, useGravity: false}}
)";

// Puts the component in place of the placeholder entry in the text. The extra text lands inside
// that component's braces, so it must start with a comma. The null keeps the list of bodies in
// step with the bones, index by index.
std::string WithRagdoll(std::string_view component, std::string_view extra = {}) {
    std::string yaml(k_ragdoll);
    const std::string lists =
        fmt::format("{}: {{ragdollTransforms: [B0, B1, B2, B3], cachedRigidbodies: [B0, B1, null, B3], "
                    "cachedColliders: [B0, B1, B2, B3]{}}}",
                    component, extra);
    yaml.replace(yaml.find("Ragdolls: [B0, B1, B2, B3]"), std::string_view("Ragdolls: [B0, B1, B2, B3]").size(), lists);
    return yaml;
}

class Ragdoll : public GameTest {
protected:
    Ragdoll()
        : m_root(InstantiateYaml(WithRagdoll("CharacterRagdoll"))), m_ragdoll(m_root.Require<CharacterRagdoll>()) {}

    Rigidbody& Body(int bone) { return m_root.FindChild(fmt::format("B{}", bone))->Require<Rigidbody>(); }
    Collider& ColliderOf(int bone) { return m_root.FindChild(fmt::format("B{}", bone))->Require<Collider>(); }
    float Speed(int bone) { return Body(bone).Velocity().Length(); }

    // Declared before the reference below, since members are initialised in this order and the
    // ragdoll is looked up on the root.
    GameObject& m_root;
    CharacterRagdoll& m_ragdoll;
};

TEST_F(Ragdoll, SwitchingItOnTwiceOrOffWhenOffChangesNothing) {
    m_ragdoll.EnableRagdoll(false);
    EXPECT_TRUE(Body(0).IsKinematic());
    m_ragdoll.EnableRagdoll(true);
    // A second switch that did its work again could wipe this speed. No frame runs before the
    // check, so gravity cannot change it either.
    Body(1).SetVelocity({1, 0, 0});
    m_ragdoll.EnableRagdoll(true);
    EXPECT_EQ(Body(1).Velocity(), Vector3(1, 0, 0));
    EXPECT_FALSE(Body(0).IsKinematic());
    EXPECT_TRUE(Body(0).UsesGravity());
    EXPECT_FALSE(ColliderOf(2).IsTrigger()) << "a bone without a body only turns solid";

    RunSeconds(0.5);
    m_ragdoll.EnableRagdoll(false);
    for (const int bone : {0, 1, 3}) {
        EXPECT_TRUE(Body(bone).IsKinematic());
        EXPECT_EQ(Body(bone).Velocity(), Vector3());
        EXPECT_TRUE(ColliderOf(bone).IsTrigger());
    }
    EXPECT_TRUE(ColliderOf(2).IsTrigger());
}

TEST_F(Ragdoll, BonesAreSlowedOnlyWhileTheFirstMovesTooFast) {
    m_ragdoll.EnableRagdoll(true);
    Body(0).SetVelocity({5, 0, 0});
    Body(3).SetVelocity({10, 0, 0});
    RunFrame();
    EXPECT_NEAR(Speed(0), CharacterRagdoll::k_maxSpeed, 1e-3f);
    EXPECT_NEAR(Speed(3), CharacterRagdoll::k_maxSpeed, 1e-3f);

    // At 3 the first bone is under the limit, so the last one keeps its 10 although that is far
    // above it.
    Body(0).SetVelocity({3, 0, 0});
    Body(3).SetVelocity({10, 0, 0});
    RunFrame();
    EXPECT_GT(Speed(3), 9.9f);
}

TEST_F(Ragdoll, OnTheTrialStandRTogglesTheRagdollAndTheAnimator) {
    GameObject& stand = InstantiateYaml(WithRagdoll("CharacterRagdollTest", ", animator: .") +
                                        "Animator: {controller: character_skin}\n");
    auto& trial = stand.Require<CharacterRagdollTest>();
    auto& animator = stand.Require<Animator>();
    EXPECT_FALSE(trial.IsEnabled());
    EXPECT_TRUE(animator.IsEnabled());

    InputInjector user;
    user.Tap(Key::R);
    RunFrames(2);
    // The key is answered while the component is still disabled, and its own enabled state is what
    // the key flips.
    EXPECT_TRUE(trial.IsEnabled());
    EXPECT_FALSE(animator.IsEnabled());
    EXPECT_FALSE(stand.FindChild("B0")->Require<Rigidbody>().IsKinematic());
    user.Tap(Key::R);
    RunFrames(2);
    EXPECT_FALSE(trial.IsEnabled());
    EXPECT_TRUE(animator.IsEnabled());
}

} // namespace
} // namespace game
