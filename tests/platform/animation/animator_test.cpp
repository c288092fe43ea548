/*
 * Runs small controllers written as YAML on a skeleton of a root with an Arm and a Leg, and checks
 * the poses, parameters and clip events that come out. The fixture defines a few clips with round
 * numbers, so that an expected position can be worked out by hand from the weights. Blend weights
 * are also compared bit by bit with a plain reference weighing. Several tests pair an animator
 * that poses at every advance with one that holds its pose back until it is read, and expect the
 * same bones from both; there the order of steps and readings matters, because a reading itself
 * brings the pose about.
 */
#include <bit>
#include <functional>

#include <fmt/core.h>

#include "animation_test.h"
#include "platform/animation/controller/blend_tree.h"
#include "platform/base/random.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// The weights of a blend's motions at a point, one way at a time, for a blend of weight `weight`: each motion's
/// influence is the least over the others of one less the point's share of the way, and is divided by their sum.
std::vector<float> WeightsOneWayAtATime(const AnimatorController::Motion& blend, Vector2 point, float weight = 1) {
    // With motions at 0, 1 and 3 and the point at 2, the motion at 0 gets 1 - 2/1 = -1 and drops
    // out. The one at 1 gets 1 - 2/4 = 0.5 towards 3, and the one at 3 gets 0.5 towards 1, so each
    // of these two weighs a half.
    const auto influence = [&](const AnimatorController::Motion& motion) {
        // Starting at 1 caps the influence: a point that lies away from the other motions would
        // otherwise count for more than a whole.
        float least = 1;
        // A motion has no way to itself or to another at the same place; skipping zero lengths
        // avoids a division by zero.
        for (const AnimatorController::Motion& other : blend.children)
            if (const Vector2 way = other.position - motion.position; way.SqrLength() > 0) {
                least = std::min(least, 1 - Dot(point - motion.position, way) / way.SqrLength());
                if (least < 0.002f)
                    return 0.0f;
            }
        return least;
    };
    float total = 0;
    std::vector<float> influences;
    for (const AnimatorController::Motion& motion : blend.children)
        total += influences.emplace_back(influence(motion));
    // Motions without influence get no entry, so the list lines up with the clips that WeighClips
    // returns. The sum, product and division keep this order because the tests compare the results
    // to the bit.
    std::vector<float> weights;
    for (const float share : influences)
        if (share > 0)
            weights.push_back(weight * share / total);
    return weights;
}

class AnimatorTest : public AnimationTest {
protected:
    AnimatorTest() {
        // Tracks find their objects by name, and the step track drives an animator parameter
        // instead of a bone. Only right and still turn the Arm; ahead leaves its rotation alone,
        // which the layer test relies on.
        GetAssets().Define<AnimationClip>(R"(
            marks: {length: 0.7, events: {0: a, 0.3: b, 0.7: c}}
            open: {length: 0.2, events: {0.2: O}}
            shell: {length: 0.2, events: {0.1: S}}
            shut: {length: 0.2, events: {0: C}}
            slide: {ease: Linear, tracks: {Arm: {position: {0: 0, 1: [10, 0, 0]}}, step: {parameter: {0: 0, 1: 2}}}}
            right: {length: 1, tracks: {Arm: {position: [2, 0, 0], rotation: [0, 90, 0]}, Leg: {position: [2, 0, 0]}}}
            ahead: {length: 1, tracks: {Arm: {position: [0, 0, 2]}, Leg: {position: [0, 0, 2]}}}
            still: {length: 1, tracks: {Arm: {position: 0, rotation: 0}, Leg: {position: 0}}})");
        m_arm = &GameObject::Create("Arm", m_root);
        m_leg = &GameObject::Create("Leg", m_root);
    }

    // The fields, such as the sampling, are read before the controller is set. The listener is
    // added last, so TakeHeard gives the events of what the test does afterwards.
    Animator& Run(std::string_view controller, std::string_view fields = "{}") {
        Animator& animator = m_root->Add<Animator>();
        ReadValue(animator, ParseYaml(fields), ReadContext(GetAssets()));
        animator.SetController(ReadValue<const AnimatorController*>(ParseYaml(controller), ReadContext(GetAssets())));
        Listen(animator.OnClipEvent);
        return animator;
    }

    Ref<GameObject> m_root = &GameObject::Create("Root");
    Ref<GameObject> m_arm;
    Ref<GameObject> m_leg;
};

TEST_F(AnimatorTest, EachEventFiresOnceAPassWhateverTheFrameLength) {
    Animator& animator = Run("states: {once: marks, again: {clip: marks, loop: true}}", "sampling: WhenRead");
    for (const int frames : {1, 2, 7, 23, 500}) {
        // In 2.3 seconds the looping clip of 0.7 makes three whole passes, up to 2.1, and begins a
        // fourth: its a comes at 2.1, but its b would come at 2.4. The other state stops after one
        // pass.
        for (const auto& [state, expected] : {std::pair{"once", "abc"}, {"again", "abcabcabca"}}) {
            animator.Play(state);
            for (int i = 0; i < frames; ++i)
                animator.Advance(2.3f / static_cast<float>(frames));
            EXPECT_EQ(TakeHeard(), expected) << frames << " frames";
        }
    }
}

TEST_F(AnimatorTest, ALongFramePassesThroughShortStatesAndTheirEvents) {
    // The two transitions out of shell share their exit, so their order decides: while loop is
    // true the first one is taken and shut is not reached.
    Animator& animator = Run(R"(
        parameters: {loop: true}
        states: {open: open, shell: shell, shut: shut}
        transitions:
          - {from: open, to: shell, exit: 1, fade: 0}
          - {from: shell, to: shell, exit: 1, when: loop, fade: 0}
          - {from: shell, to: shut, exit: 1, fade: 0})");
    // The state open fires O at its end, 0.2, and shell then starts at 0.2, 0.4 and 0.6, firing S
    // at 0.3, 0.5 and 0.7. The advance stops at 0.75, inside the third pass.
    animator.Advance(0.75f);
    EXPECT_EQ(TakeHeard(), "OSSS");
    animator.SetBool("loop", false);
    // The third pass has already fired its S, so its remaining 0.05 seconds lead into shut with no
    // event but C. As shut has no way out, the rest of the five seconds changes nothing.
    animator.Advance(5);
    EXPECT_EQ(TakeHeard(), "C");
    EXPECT_EQ(animator.CurrentState(), "shut");
}

TEST_F(AnimatorTest, ATriggerIsUsedUpAndItsTransitionFades) {
    Animator& animator = Run(R"(
        parameters: {go: trigger, speed: 0}
        states: {still: still, right: right}
        transitions: [{from: any, to: right, when: [go, speed > 1], fade: 1}])");
    // The trigger alone does not meet the transition, since speed is still 0. It stays set through
    // the advance, and the second half of the test uses it without setting it again. Setting an
    // unknown parameter does nothing.
    animator.SetTrigger("go");
    animator.SetFloat("unknown", 5);
    animator.Advance(1);
    EXPECT_EQ(animator.CurrentState(), "still");

    animator.SetFloat("speed", 2);
    // The fade begins with this advance and is half done after 0.5 of its one second: half of the
    // 2 units and half of the 90 degrees of right.
    animator.Advance(0.5f);
    EXPECT_FALSE(animator.GetBool("go"));
    EXPECT_NEAR(m_arm->LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(m_arm->LocalEulerAngles().y, 45, 0.01);
}

TEST_F(AnimatorTest, BlendTreesWeighTheirNeighbours) {
    Animator& animator = Run(R"(
        parameters: {x: 0, y: 0}
        states:
          line: {blend: x, motions: {0: still, 1: right, 3: ahead}}
          plane: {blend: [x, y], motions: {0 0: still, 1 0: right, 0 1: ahead}})");
    // Points outside the line take its nearest end, as -4 and 9 do. At 2 the motions at 1 and 3
    // weigh a half each, which gives (1, 0, 1). In the plane, (1, 1) is equally near right and
    // ahead and leaves still with nothing.
    const std::tuple<const char*, Vector2, Vector3> cases[] = {
        {"line", {-4, 0}, {}},       {"line", {0.25f, 0}, {0.5f, 0, 0}}, {"line", {2, 0}, {1, 0, 1}},
        {"line", {9, 0}, {0, 0, 2}}, {"plane", {0, 1}, {0, 0, 2}},       {"plane", {0.5f, 0}, {1, 0, 0}},
        {"plane", {1, 1}, {1, 0, 1}}};
    for (const auto& [state, input, expected] : cases) {
        animator.Play(state);
        animator.SetFloat("x", input.x);
        animator.SetFloat("y", input.y);
        RunFrame();
        EXPECT_LT(Distance(m_leg->LocalPosition(), expected), 1e-4) << state << " " << input.x << " " << input.y;
    }
}

// A blend weighs four of a motion's ways at once; its weights are those of a weighing one way at a time, to the bit.
TEST_F(AnimatorTest, ABlendOfManyMotionsWeighsAsOneWayAtATime) {
    const AnimatorController* controller = ReadValue<const AnimatorController*>(ParseYaml(R"(
        parameters: {x: 0, y: 0}
        states:
          ring: {blend: [x, y], motions: {0 0: still, 0 1: ahead, 0.7 0.7: right, 1 0: still, 0.7 -0.7: ahead,
                 0 -1: right, -0.7 -0.7: still, -1 0: ahead, -0.7 0.7: right}})"),
                                                                                ReadContext(GetAssets()));
    // The ring has nine motions, so each is weighed along eight ways.
    const AnimatorController::Motion& ring = controller->layers[0].states[0].motion;
    // The motions' own places and zeros of either sign, then points near the middle, within the ring and beyond it.
    std::vector<std::array<float, 2>> points{{-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}};
    for (const AnimatorController::Motion& motion : ring.children)
        points.push_back({motion.position.x, motion.position.y});
    Random random(7);
    for (int i = 0; i < 20000; ++i) {
        // The scale goes round in threes: points within a thousandth of the middle, points about
        // as far out as the ring, and points up to three times as far.
        const float scale = i % 3 == 0 ? 1e-3f : i % 3 == 1 ? 1.0f : 3.0f;
        points.push_back({random.Range(-scale, scale), random.Range(-scale, scale)});
    }
    std::vector<WeightedClip> clips;
    for (const std::array<float, 2>& parameters : points) {
        // The vector is used again for each point, and the size check below relies on WeighClips
        // replacing what the last call left in it.
        WeighClips(ring, parameters, clips);
        const std::vector<float> expected = WeightsOneWayAtATime(ring, {parameters[0], parameters[1]});
        ASSERT_EQ(clips.size(), expected.size()) << parameters[0] << " " << parameters[1];
        // Comparing bits allows no rounding at all, so a change to the order of the float
        // operations on either side can fail here.
        for (size_t clip = 0; clip < clips.size(); ++clip)
            ASSERT_EQ(std::bit_cast<uint32_t>(clips[clip].weight), std::bit_cast<uint32_t>(expected[clip]))
                << parameters[0] << " " << parameters[1];
    }
}

// Influences kept from one weighing serve blends of the same places at the same point, and no other: blends of other
// places, of as many motions, are weighed in turn at the same points, and an outer blend at one point over inner ones
// at many.
TEST_F(AnimatorTest, KeptInfluencesServeOnlyBlendsOfTheSamePlaces) {
    // The states near and twin have the same places with different clips, so influences may be
    // shared between them. The state far has as many motions at other places, and nested weighs
    // its outer blend by y and its inner one by x.
    const AnimatorController* controller = ReadValue<const AnimatorController*>(ParseYaml(R"(
        parameters: {x: 0, y: 0}
        states:
          near: {blend: x, motions: {0: still, 1: ahead}}
          far: {blend: x, motions: {0: still, 4: ahead}}
          twin: {blend: x, motions: {0: right, 1: still}}
          nested: {blend: y, motions: {0: still, 1: {blend: x, motions: {-1: right, 0: ahead, 2: still}}}})"),
                                                                                ReadContext(GetAssets()));
    const std::span<const AnimatorController::State> states = controller->layers[0].states;
    std::vector<WeightedClip> clips;
    // The repeated 0.5 asks for the same point twice running, and -0.0 comes back to the place of
    // 0.0 with other bits.
    for (const float y : {0.25f, 0.75f})
        for (const float x : {0.0f, 0.5f, 0.5f, 1.5f, -0.0f, 3.0f}) {
            // Going through the states at one point, instead of through the points for one state,
            // makes blends of different places follow one another with equal parameters.
            for (const AnimatorController::State& state : states) {
                const std::array<float, 2> parameters{x, y};
                WeighClips(state.motion, parameters, clips);
                // A blend over one parameter is weighed as points on the x axis, with 0 for the
                // other coordinate. The motion holds the parameter's index, where 0 is x.
                std::vector<float> expected =
                    WeightsOneWayAtATime(state.motion, {state.motion.parameterX == 0 ? x : y, 0});
                // For y = 0.25 and x = 0.5 the outer blend gives still 0.75 and the inner blend
                // 0.25. Inside it the motion at 0 has 0.75 and the one at 2 has 0.25, so the clips
                // weigh 0.75, 0.1875 and 0.0625. Both values of y lie between the outer places, so
                // the second weight exists.
                if (state.id == AnimatorId("nested")) {
                    // The outer still motion's clip, then the inner blend's, within the inner blend's share.
                    const float inner = expected.at(1);
                    expected.resize(1);
                    for (const float share : WeightsOneWayAtATime(state.motion.children[1], {x, 0}, inner))
                        expected.push_back(share);
                }
                ASSERT_EQ(clips.size(), expected.size()) << x << " " << y;
                for (size_t clip = 0; clip < clips.size(); ++clip)
                    ASSERT_EQ(std::bit_cast<uint32_t>(clips[clip].weight), std::bit_cast<uint32_t>(expected[clip]))
                        << x << " " << y << " clip " << clip;
            }
        }
}

// The state runs on while its parameters change from frame to frame, an inner blend's alone among them.
TEST_F(AnimatorTest, ARunningBlendFollowsEachOfItsParameters) {
    Animator& animator = Run(R"(
        parameters: {x: 0, y: 0}
        states: {nested: {blend: x, motions: {0: still, 1: {blend: y, motions: {0: right, 1: ahead}}}}})");
    // The second row changes y alone, the third changes nothing and the fourth changes x alone. In
    // the fifth, half of the inner blend's (1, 0, 1) gives (0.5, 0, 0.5); in the last, the inner
    // blend has no weight left.
    const std::tuple<Vector2, Vector3> frames[] = {{{1, 0}, {2, 0, 0}},
                                                   {{1, 1}, {0, 0, 2}},
                                                   {{1, 1}, {0, 0, 2}},
                                                   {{0.5f, 1}, {0, 0, 1}},
                                                   {{0.5f, 0.5f}, {0.5f, 0, 0.5f}},
                                                   {{0, 0.5f}, {}}};
    for (const auto& [input, expected] : frames) {
        animator.SetFloat("x", input.x);
        animator.SetFloat("y", input.y);
        RunFrame();
        EXPECT_LT(Distance(m_leg->LocalPosition(), expected), 1e-4) << input.x << " " << input.y;
    }
}

TEST_F(AnimatorTest, LayersAreMaskedWeightedAndAdded) {
    Animator& animator = Run(R"(
        layers:
          - states: {ahead: ahead}
          - {mask: {include: [Arm]}, weight: 0.5, states: {none: null, right: right}}
          - {additive: true, weight: 0, states: {lean: {clip: right, reference: still}}})");
    // The second layer is in a state without a clip and the third has weight 0, so only the first
    // layer shows.
    RunFrame();
    EXPECT_EQ(m_arm->LocalPosition(), (Vector3{0, 0, 2}));

    // No layer is given, and right is a state of the second layer alone. At weight 0.5 the Arm
    // lies halfway between (0, 0, 2) and (2, 0, 0), while the mask keeps the Leg where the first
    // layer puts it.
    animator.Play("right");
    RunFrame();
    EXPECT_LT(Distance(m_arm->LocalPosition(), {1, 0, 1}), 1e-4);
    EXPECT_LT(Distance(m_leg->LocalPosition(), {0, 0, 2}), 1e-4);

    // The additive layer adds the difference between right and its reference still: 2 along x for
    // the Leg, and 90 degrees on top of the Arm's 45 from the second layer.
    animator.SetLayerWeight(2, 1);
    RunFrame();
    EXPECT_LT(Distance(m_leg->LocalPosition(), {2, 0, 2}), 1e-4);
    EXPECT_NEAR(m_arm->LocalEulerAngles().y, 135, 0.01);
}

// A layer left in a state with no clip and no way out adds nothing to the pose, but its passes go on at the state's
// speed, as in any state, until another state is entered on it.
TEST_F(AnimatorTest, ALayerAtRestCountsItsPassesUntilAStateIsEntered) {
    Animator& animator = Run(R"(
        parameters: {pace: 1}
        layers:
          - states: {ahead: ahead}
          - {mask: {include: [Arm]}, states: {none: {speedBy: pace}, right: right}})");
    // The four paces add 0.4, 1.2, 0 and 0.2 passes, 1.8 in all: a state without a clip counts one
    // pass a second at speed 1. The sum is kept as a double and narrowed once, because it is
    // compared exactly.
    double passes = 0;
    for (const float pace : {1.0f, 3.0f, 0.0f, 0.5f}) {
        animator.SetFloat("pace", pace);
        for (int frame = 0; frame < 4; ++frame) {
            animator.Advance(0.1f);
            passes += 0.1f * static_cast<double>(pace);
            EXPECT_EQ(m_arm->LocalPosition(), (Vector3{0, 0, 2}));
        }
    }
    EXPECT_EQ(animator.Progress(1), static_cast<float>(passes));

    // After 0.1 of the 0.2 seconds the layer has half its effect, so the Arm is midway between the
    // first layer's (0, 0, 2) and right's (2, 0, 0).
    animator.CrossFade("right", 0.2f, 1);
    animator.Advance(0.1f);
    EXPECT_LT(Distance(m_arm->LocalPosition(), {1, 0, 1}), 1e-4);
    animator.Advance(0.1f);
    EXPECT_LT(Distance(m_arm->LocalPosition(), {2, 0, 0}), 1e-4);
    EXPECT_EQ(animator.CurrentState(1), "right");
}

TEST_F(AnimatorTest, AnUnreadSkeletonRunsItsCurvesAndIsPosedWhenRead) {
    Animator& animator = Run("{parameters: {step: 0}, states: {slide: slide}}", "sampling: WhenRead");
    // Halfway along the linear clip the curve from 0 to 2 gives 1. Reading a parameter needs no
    // pose, so the bones can still wait.
    animator.Advance(0.5f);
    EXPECT_TRUE(animator.HoldsPose());
    EXPECT_NEAR(animator.GetFloat("step"), 1, 1e-4);
    // The curve's parameter is game code's to change after the advance; the pose is still that of the advance.
    animator.SetFloat("step", 7);
    // This reading brings the pose about, at 10 * 0.5 = 5. It must not run the curve a second
    // time, or the 7 set by the test would be overwritten with 1.
    EXPECT_NEAR(m_arm->LocalPosition().x, 5, 1e-4);
    EXPECT_EQ(animator.GetFloat("step"), 7);
}

// A skeleton whose pose is held back must read, at any moment and through any reading, as one posed at every advance:
// after its parameters, states or layer weights change, and when something adjusts a bone between the frames.
TEST_F(AnimatorTest, AHeldPoseReadsAsOnePosedAtEveryAdvance) {
    const std::string_view controller = R"(
        parameters: {x: 0, go: trigger}
        layers:
          - states: {line: {blend: x, motions: {0: still, 1: right, 3: ahead}}, slide: slide}
            transitions: [{from: line, to: slide, when: go, fade: 0.3}]
          - {mask: {include: [Arm]}, weight: 0.5, states: {none: null, right: right}})";
    struct Figure {
        Ref<GameObject> root, arm, hand, leg;
        Animator* animator;
    };
    const auto make = [&](Sampling sampling) {
        Figure figure{&GameObject::Create(std::string(EnumName(sampling)))};
        figure.arm = &GameObject::Create("Arm", figure.root);
        figure.hand = &GameObject::Create("Hand", figure.arm);
        // Set away from the Arm, the Hand moves in the world when the Arm turns, so its position
        // also shows a wrong rotation above it.
        figure.hand->SetLocalPosition({0, 0.5f, 0});
        figure.leg = &GameObject::Create("Leg", figure.root);
        figure.animator = &figure.root->Add<Animator>();
        ReadValue(*figure.animator, ParseYaml(fmt::format("sampling: {}", EnumName(sampling))),
                  ReadContext(GetAssets()));
        figure.animator->SetController(
            ReadValue<const AnimatorController*>(ParseYaml(controller), ReadContext(GetAssets())));
        return figure;
    };
    const Figure posed = make(Sampling::Always);
    const Figure held = make(Sampling::WhenRead);

    // The steps build on one another, and both figures go through the same sequence, so moving or
    // removing one changes what the later ones test. The names also choose which steps are
    // compared.
    const std::pair<const char*, std::function<void(const Figure&)>> steps[] = {
        {"an advance", [](const Figure& f) { f.animator->Advance(0.1f); }},
        {"a parameter", [](const Figure& f) { f.animator->SetFloat("x", 2); }},
        {"a state's start", [](const Figure& f) { f.animator->Play("right", 1, 0.5f); }},
        {"another advance", [](const Figure& f) { f.animator->Advance(0.1f); }},
        {"one bone posed on its own, then turned",
         [](const Figure& f) {
             // Only the Arm is asked for, so the rest of the pose is still waiting when the Arm is
             // turned. The next comparison must find both the turn and the rest.
             const Transform* arm = f.arm.Get();
             HeldSet set;
             f.animator->FindHeldSet(std::span(&arm, 1), set);
             f.animator->EnsurePoseOf(set);
             f.arm->Rotate({0, 0, 10});
         }},
        {"a layer's weight", [](const Figure& f) { f.animator->SetLayerWeight(1, 1); }},
        {"a turn added to a bone", [](const Figure& f) { f.arm->Rotate({0, 0, 30}); }},
        {"a bone moved without a reading", [](const Figure& f) { f.leg->SetLocalScale({1, 2, 1}); }},
        {"a trigger's transition",
         [](const Figure& f) {
             // The fade lasts 0.3 seconds and is followed in pieces: 0.2 here, then 0.05, then
             // another 0.05 that ends it in an advance nobody reads.
             f.animator->SetTrigger("go");
             f.animator->Advance(0.2f);
         }},
        {"its fade", [](const Figure& f) { f.animator->Advance(0.05f); }},
        {"an unread advance", [](const Figure& f) { f.animator->Advance(0.05f); }},
        {"a further advance", [](const Figure& f) { f.animator->Advance(0.3f); }},
        {"one more advance", [](const Figure& f) { f.animator->Advance(0.1f); }},
        {"a turn on one bone alone", [](const Figure& f) { f.arm->Rotate({0, 20, 0}); }},
        {"a state's start that poses the rest", [](const Figure& f) { f.animator->Play("none", 1); }},
        {"its disabling", [](const Figure& f) { f.animator->SetEnabled(false); }}};
    for (const auto& [name, step] : steps) {
        step(posed);
        step(held);
        // What follows these must see their poses, or the next advance drops them unread.
        constexpr std::string_view k_unread[] = {"another advance", "an unread advance", "one more advance",
                                                 "a turn on one bone alone"};
        // The names must match those of the steps letter for letter. A step that no longer matches
        // would be compared, and the comparison would read the pose that is meant to stay unread.
        if (std::ranges::find(k_unread, std::string_view(name)) != std::end(k_unread))
            continue;
        // This is asked before the bones are read. It is expected even after a step that only
        // turns a bone, when the last round has already read the pose.
        EXPECT_TRUE(held.animator->HoldsPose());
        // The hand, under a bone, is read first: its world pose is worked out from the bones above it.
        EXPECT_EQ(held.hand->Position(), posed.hand->Position()) << "after " << name;
        EXPECT_EQ(held.arm->LocalRotation(), posed.arm->LocalRotation()) << "after " << name;
        EXPECT_EQ(held.leg->LocalPosition(), posed.leg->LocalPosition()) << "after " << name;
        EXPECT_EQ(held.leg->LocalScale(), posed.leg->LocalScale()) << "after " << name;
    }
}

// Parameters are found by their ids' hashes while there are few enough of them, and one by one beyond: either way each
// name finds its own, whatever other names share its hash's slot, and an unknown one finds none.
TEST_F(AnimatorTest, EachParameterIsFoundByItsName) {
    for (const int count : {1, 9, 32, 33, 60}) {
        std::string parameters;
        // Each parameter starts at its own number, as in p0: 0, p1: 1, so a name that finds
        // another's slot reads a wrong value.
        for (int i = 0; i < count; ++i)
            parameters += fmt::format("{}p{}: {}", i == 0 ? "" : ", ", i, i);
        Animator& animator = Run(fmt::format("{{parameters: {{{}}}, states: {{still: still}}}}", parameters));
        for (int i = 0; i < count; ++i) {
            const std::string name = fmt::format("p{}", i);
            EXPECT_TRUE(animator.HasParameter(name)) << name << " of " << count;
            EXPECT_EQ(animator.GetFloat(name), static_cast<float>(i)) << name << " of " << count;
            // Later names are still read at their starting values after this, and the second loop
            // reads all of them again, so a write that lands on another parameter shows either
            // way.
            animator.SetFloat(name, static_cast<float>(100 + i));
        }
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(animator.GetFloat(fmt::format("p{}", i)), static_cast<float>(100 + i)) << i << " of " << count;
        // The names run from p0 to one below the count, so this is the first that is absent.
        // Setting an unknown name must not create it either: it still reads as 0.
        EXPECT_FALSE(animator.HasParameter(fmt::format("p{}", count)));
        animator.SetFloat("unknown", 5);
        EXPECT_EQ(animator.GetFloat("unknown"), 0);
    }
}

// A reader that sets some parts of a bone itself has the rest posed as at every advance, and its own parts left as they
// were: also when another reading has mixed a part of the pose before.
TEST_F(AnimatorTest, AHeldSetLeavesThePartsThatItsReaderSetsAlone) {
    const auto make = [&](Sampling sampling) {
        GameObject& root = GameObject::Create(std::string(EnumName(sampling)));
        GameObject& arm = GameObject::Create("Arm", &root);
        GameObject::Create("Hand", &arm).SetLocalPosition({0, 0.5f, 0});
        GameObject::Create("Leg", &root);
        Animator& animator = root.Add<Animator>();
        ReadValue(animator, ParseYaml(fmt::format("sampling: {}", EnumName(sampling))), ReadContext(GetAssets()));
        animator.SetController(ReadValue<const AnimatorController*>(
            ParseYaml("{parameters: {x: 0}, states: {line: {blend: x, motions: {0: still, 1: right, 3: ahead}}}}"),
            ReadContext(GetAssets())));
        animator.SetFloat("x", 2);
        return &root;
    };
    for (const bool isLegReadFirst : {false, true}) {
        GameObject& posed = *make(Sampling::Always);
        GameObject& held = *make(Sampling::WhenRead);
        Animator& animator = *held.Find<Animator>();
        GameObject& arm = *held.FindChild("Arm");
        const Vector3 own{7, 8, 9};
        // The reader's own position is set before the advance, so it has to survive both the
        // advance and the posing of the set.
        arm.SetLocalPosition(own);
        posed.Find<Animator>()->Advance(0.4f);
        animator.Advance(0.4f);
        HeldSet set;
        const Transform* read = &arm;
        // One entry for each bone in the set tells which parts its reader sets itself: here the
        // Arm's position, so that EnsurePoseOf writes only the other parts.
        const PoseParts setFirst = PartsOf(PosePart::Position);
        animator.FindHeldSet(std::span(&read, 1), set, std::span(&setFirst, 1));
        // Reading the Leg first mixes part of the pose before the set is posed; the Arm's position
        // must be left alone in this order too.
        if (isLegReadFirst)
            EXPECT_EQ(held.FindChild("Leg")->LocalPosition(), posed.FindChild("Leg")->LocalPosition());
        animator.EnsurePoseOf(set);
        const std::string order = isLegReadFirst ? "after the leg" : "alone";
        EXPECT_EQ(arm.LocalPosition(), own) << order;
        EXPECT_EQ(arm.LocalRotation(), posed.FindChild("Arm")->LocalRotation()) << order;
        // The Hand's world position depends on the Arm's position and rotation. With the position
        // made equal, the comparison below tests the held rotation through the Hand.
        arm.SetLocalPosition(posed.FindChild("Arm")->LocalPosition());
        EXPECT_EQ(arm.FindChild("Hand")->Position(), posed.FindChild("Arm")->FindChild("Hand")->Position()) << order;
        EXPECT_EQ(held.FindChild("Leg")->LocalPosition(), posed.FindChild("Leg")->LocalPosition()) << order;
    }
}

// Two controllers may hold the same blend of different clips; each plays its own clips at their own lengths.
TEST_F(AnimatorTest, LikeBlendsOfOtherControllersKeepTheirOwnClips) {
    // Both the parameter and the places are the same for each figure, so only the clips tell the
    // blends apart.
    const auto figure = [&](std::string_view motions) {
        GameObject& root = GameObject::Create("Figure");
        GameObject::Create("Arm", &root);
        GameObject::Create("Leg", &root);
        Animator& animator = root.Add<Animator>();
        animator.SetController(ReadValue<const AnimatorController*>(
            ParseYaml(fmt::format("{{parameters: {{x: 0}}, states: {{line: {{blend: x, motions: {}}}}}}}", motions)),
            ReadContext(GetAssets())));
        animator.SetFloat("x", 0.5f);
        return std::pair<Animator*, GameObject*>(&animator, root.FindChild("Leg"));
    };
    const auto [right, rightLeg] = figure("{0: still, 1: right}");
    const auto [ahead, aheadLeg] = figure("{0: still, 1: ahead}");
    const auto [marks, marksLeg] = figure("{0: still, 1: marks}");
    for (Animator* animator : {right, ahead, marks})
        animator->Advance(0.17f);
    EXPECT_LT(Distance(rightLeg->LocalPosition(), {1, 0, 0}), 1e-4);
    EXPECT_LT(Distance(aheadLeg->LocalPosition(), {0, 0, 1}), 1e-4);
    // Halfway between two clips of one second the pass lasts one second, so 0.17 seconds is 0.17
    // of it. With marks the length is 0.5 * 1 + 0.5 * 0.7 = 0.85, and 0.17 / 0.85 = 0.2.
    EXPECT_FLOAT_EQ(right->Progress(), 0.17f);
    EXPECT_FLOAT_EQ(marks->Progress(), 0.2f);
}

TEST_F(AnimatorTest, AnAnimatorThatSwitchesObjectsHoldsNothingBack) {
    // The track on active switches the Leg off halfway, which nobody reading a bone would bring
    // about, so this animator does not hold its pose for a reading.
    GetAssets().Define<AnimationClip>("blink: {length: 1, ease: Linear, tracks: {Leg: {active: {0: true, .5: false}}, "
                                      "Arm: {position: {0: 0, 1: 1}}}}");
    Animator& animator = Run("states: {blink: blink}", "sampling: WhenRead");
    animator.Advance(0.25f);
    EXPECT_FALSE(animator.HoldsPose());
    // Reading the Arm does not pose it here, and the advance has not posed it yet; EnsurePose
    // writes the quarter of the way that the linear track has reached.
    EXPECT_EQ(m_arm->LocalPosition().x, 0);
    animator.EnsurePose();
    EXPECT_NEAR(m_arm->LocalPosition().x, 0.25f, 1e-4);
}

TEST_F(AnimatorTest, DisablingFreezesAndDeactivatingRestarts) {
    Animator& animator = Run("states: {still: still, slide: slide}");
    // The clip starts at half its length of one second. One frame runs before the disabling and
    // one after the enabling, so the progress is 0.5 and two frames; the twenty frames between add
    // nothing and leave the Arm where the test put it.
    animator.Play("slide", 0, 0.5f);
    RunFrame();
    animator.SetEnabled(false);
    m_arm->SetLocalPosition({0, 7, 0});
    RunFrames(20);
    EXPECT_EQ(m_arm->LocalPosition().y, 7);
    animator.SetEnabled(true);
    RunFrame();
    EXPECT_NEAR(animator.Progress(), 0.5 + 2 * k_frameSeconds, 1e-4);

    // Unlike disabling, deactivating the object loses the current state: the animator is back in
    // still, the first one.
    m_root->SetActive(false);
    m_root->SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "still");
}

TEST_F(AnimatorTest, AListenerMayResetOrDeactivateTheAnimator) {
    Animator& animator = Run("states: {marks: marks}");
    // The reset on a must neither fire a again nor stop the advance, since b is still heard. The
    // deactivation on b ends it, so c at 0.7 does not come although the advance covers a whole
    // second.
    animator.OnClipEvent.Add(
        this, [&](const ClipEvent& event) { event.name == "a" ? animator.Reset() : m_root->SetActive(false); });
    animator.Advance(1);
    EXPECT_EQ(TakeHeard(), "ab");
}

TEST_F(AnimatorTest, AControllerKnowsTheLengthsOfItsStatesFromTheInitialParameters) {
    const auto* controller =
        ReadValue<const AnimatorController*>(ParseYaml("{parameters: {x: 1}, states: {quick: {clip: marks, speed: 2}, "
                                                       "mix: {blend: x, motions: {0: marks, 1: open}}}}"),
                                             ReadContext(GetAssets()));
    // At speed 2 the 0.7 seconds of marks take 0.35. The blend starts with x at 1, where open
    // alone counts, so its length is 0.2. An unknown state, or a layer that the controller lacks,
    // gives 0.
    EXPECT_FLOAT_EQ(controller->StateLength("quick"), 0.35f);
    EXPECT_FLOAT_EQ(controller->StateLength("mix"), 0.2f);
    EXPECT_EQ(controller->StateLength("absent"), 0);
    EXPECT_EQ(controller->StateLength("quick", 1), 0);
}

TEST_F(AnimatorTest, MistakesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"states: {a: nothing}", "no clip named 'nothing'"},
        {"{states: {a: still}, transitions: [{from: a, to: b, exit: 1}]}", "no state 'b'"},
        {"{states: {a: still}, transitions: [{from: a, to: a, when: go}]}", "no parameter 'go'"},
        {"{parameters: {x: 0}, states: {a: {blend: x, motions: {0 1: still}}}}", "a number for each parameter"},
        {"states: {a: {clip: {tracks: {.: {glow: 1}}}}}", "no animatable property 'glow'"}};
    // Run must throw a DataError whose message holds the mistaken name or rule. In the fourth case
    // a place has two numbers while the blend has one parameter.
    for (const auto& [controller, problem] : cases)
        EXPECT_THAT([&] { Run(controller); }, ThrowsMessage<DataError>(HasSubstr(problem)));
}

} // namespace
} // namespace platform
