/*
 * Plays a character on the practice range through simulated keys and mouse buttons and checks what
 * its animators receive. Movement, pose, weapon and jump state reach the skin animator as
 * parameters, some of them mirrored on the logic animator, while equip, reload and building
 * actions run on a separate override controller. Clip events come back through two receivers, one
 * for the base and one for the override animation. The closing tests leave the range and build a
 * bare receiver that turns animator curves into the same kind of event.
 */
#include "game/character/motion/animation/animation_events_receiver.h"
#include "game/match/match_flow.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_injector.h"

namespace game {
namespace {

using C = CharacterAnimatorConstants;

/// The player on the practice range, at the keyboard, and what its animators are told.
class CharacterAnimation : public MatchFlow {
protected:
    CharacterAnimation() {
        Play("practice");
        RunSeconds(1);
    }

    static CharacterHandler& Me() { return Body(Local()); }
    static Animator& Skin() { return Me().Animator().SkinAnimator(); }
    static Animator& Logic() { return Me().Animator().LogicAnimator(); }
    static IOverrideAnimatorController& Actions() { return Me().OverrideAnimator(); }
    // Gives an empty string when no action is playing, so tests can compare the result without
    // handling the null.
    static std::string PlayingAction() {
        const AnimationData* playing = Actions().CurrentPlayedAnim();
        return playing ? playing->animName : "";
    }

    // The keys go down together and are let go together after the run. No frame follows the
    // release, so the caller has to run some before its effect can be seen.
    void Hold(std::initializer_list<Key> keys, double seconds) {
        for (const Key key : keys)
            m_user.SetKey(key, true);
        RunSeconds(seconds);
        for (const Key key : keys)
            m_user.SetKey(key, false);
    }

    InputInjector m_user;
};

// A character at rest writes nothing, so what is set behind its back stays.
TEST_F(CharacterAnimation, ParametersAreWrittenOnlyWhenTheyChange) {
    // Gives the parameters time to settle, since a late write would replace the 0.5 set next and
    // look like a needless one.
    RunSeconds(1);
    for (const AnimatorId id : {C::VelocityID, C::InputYPropertyID, C::SprintWeightPropertyID, C::BodyPosePropertyID})
        Skin().SetFloat(id, 0.5f);
    RunSeconds(0.5);
    for (const AnimatorId id : {C::VelocityID, C::InputYPropertyID, C::SprintWeightPropertyID, C::BodyPosePropertyID})
        EXPECT_EQ(Skin().GetFloat(id), 0.5f);

    m_user.SetKey(Key::W, true);
    RunSeconds(0.6);
    EXPECT_EQ(Skin().GetFloat(C::VelocityID), 1);
    EXPECT_GT(Skin().GetFloat(C::InputYPropertyID), 0.95f);
    EXPECT_EQ(Logic().GetFloat(C::InputYPropertyID), Skin().GetFloat(C::InputYPropertyID));
    m_user.SetKey(Key::LeftControl, true);
    RunSeconds(0.6);
    // The two bounds together show a blend: after 0.6 seconds the pose is nearly complete but has
    // not snapped to 1.
    EXPECT_GT(Skin().GetFloat(C::BodyPosePropertyID), 0.99f);
    EXPECT_LT(Skin().GetFloat(C::BodyPosePropertyID), 1);
}

TEST_F(CharacterAnimation, StoppingFromADiagonalFlagsTheStopAheadForAMoment) {
    // W and D are let go together, yet only the forward flag is expected, so a diagonal does not
    // raise the right one as well.
    Hold({Key::W, Key::D}, 0.6);
    const std::pair<AnimatorId, bool> afterwards[] = {{C::StopForwardDirMovePropertyID, true},
                                                      {C::StopBackwardDirMovePropertyID, false},
                                                      {C::StopRightDirMovePropertyID, false},
                                                      {C::StopLeftDirMovePropertyID, false}};
    RunFrames(2);
    for (const auto& [flag, isSet] : afterwards)
        EXPECT_EQ(Skin().GetBool(flag), isSet);
    RunSeconds(0.35);
    for (const auto& [flag, isSet] : afterwards)
        EXPECT_FALSE(Skin().GetBool(flag));
}

TEST_F(CharacterAnimation, EachReceiverPassesOnTheEventsOfItsOwnClips) {
    std::vector<std::pair<char, AnimationEvents>> heard;
    Me().BaseAnimationEventsReceiver().AnimEvent.Add(this,
                                                     [&](AnimationEvents event) { heard.push_back({'b', event}); });
    Me().OverrideAnimationEventsReceiver().AnimEvent.Add(this,
                                                         [&](AnimationEvents event) { heard.push_back({'o', event}); });
    auto& base = dynamic_cast<AnimationEventsReceiver&>(Me().BaseAnimationEventsReceiver());
    auto& actions = dynamic_cast<AnimationEventsReceiver&>(Me().OverrideAnimationEventsReceiver());
    // Six clip events go in and three come out. The numbers 7 and 13 map to events, 22 and -1 are
    // dropped, as is the event with another name, and the emotion event is matched by its text
    // instead of a number.
    base.OnClipEvent({.name = "OnAnimEvent", .intValue = 7});
    actions.OnClipEvent({.name = "OnAnimEvent", .intValue = 13});
    base.OnClipEvent({.name = "OnAnimEvent", .intValue = 22});
    base.OnClipEvent({.name = "OnAnimEvent", .intValue = -1});
    base.OnClipEvent({.name = "PlaySound", .intValue = 1});
    base.OnClipEvent({.name = "OnAnimEmotionEvent", .text = "end_emotion"});
    EXPECT_THAT(heard, testing::ElementsAre(std::pair{'b', AnimationEvents::EquipedComplete},
                                            std::pair{'o', AnimationEvents::end_reloading},
                                            std::pair{'b', AnimationEvents::end_emotion}));
}

TEST_F(CharacterAnimation, WeaponsAreEquippedReloadedAndPutAwayOnTheSecondSkeleton) {
    m_user.Tap(Key::Digit2);
    RunFrames(3);
    EXPECT_EQ(Skin().GetFloat(C::WeaponLocomotionPropertyID), 1);
    EXPECT_EQ(Logic().GetFloat(C::WeaponLocomotionPropertyID), 1);
    EXPECT_EQ(Skin().GetFloat(C::AimOffsetIdPropertyID), 1);
    EXPECT_EQ(PlayingAction(), "equip");
    RunSeconds(1);
    EXPECT_EQ(PlayingAction(), "");

    m_user.Tap(Key::Digit1);
    RunFrames(3);
    // The value depends on the weapon in hand: 2 after the first digit key, 1 after the second,
    // and 0 once the weapon is put away.
    EXPECT_EQ(Skin().GetFloat(C::WeaponLocomotionPropertyID), 2);
    m_user.Tap(Key::Digit2);
    RunSeconds(1);
    m_user.SetMouseButton(MouseButton::Left, true);
    RunSeconds(0.3);
    m_user.SetMouseButton(MouseButton::Left, false);
    RunSeconds(0.3);
    Hold({Key::R}, 0.1);
    RunFrames(2);
    EXPECT_EQ(PlayingAction(), "reload");
    ASSERT_TRUE(Me().WeaponManager().TryUnEquipCurrentWeapon());
    RunFrames(2);
    EXPECT_EQ(Skin().GetFloat(C::WeaponLocomotionPropertyID), 0);
    EXPECT_EQ(PlayingAction(), "") << "putting the weapon away ends its reload";
}

TEST_F(CharacterAnimation, BuildingModeHoldsTheBuildersPoseUntilAWeaponIsDrawn) {
    Me().BuildingMode.Set(true);
    RunSeconds(2);
    EXPECT_EQ(PlayingAction(), "building_start");
    Me().BuildingMode.Set(false);
    m_user.Tap(Key::Digit2);
    RunFrames(3);
    EXPECT_EQ(PlayingAction(), "equip");
}

// Out of a relaxed pose the weapon comes up to the hip first, and only then to the eye.
TEST_F(CharacterAnimation, AimingFromRestRaisesTheWeaponInTwoLegs) {
    m_user.Tap(Key::Digit2);
    // The relaxed pose comes without further input; the wait gives up after 15 seconds.
    ASSERT_TRUE(RunUntil([] { return Me().Aiming().CurrentAimPose() == AimPose::Relaxed; }, 15));
    RunSeconds(0.5);
    EXPECT_EQ(Skin().GetFloat(C::WeaponPosePropertyID), 0);
    m_user.SetMouseButton(MouseButton::Right, true);
    std::vector<float> poses;
    // The frame runs in the loop's step, after the reading, so the first value dates from before a
    // frame saw the button. The pose then climbs by about 0.42 a frame: 0.42, 0.83, and the next
    // step would give 1.25 but is held at 1, before the pose goes on to 2.
    for (int frame = 0; frame < 6; ++frame, RunFrame())
        poses.push_back(Skin().GetFloat(C::WeaponPosePropertyID));
    EXPECT_THAT(poses,
                testing::ElementsAre(0, testing::FloatNear(0.42f, 0.01f), testing::FloatNear(0.83f, 0.01f), 1, 2, 2));
}

TEST_F(CharacterAnimation, AJumpIsShownOnTheOwnersAnimators) {
    m_user.Tap(Key::Space);
    // One frame is enough for the jump to show, but leaving the ground is checked only 0.3 seconds
    // later, once the character is in the air.
    RunFrames(1);
    EXPECT_TRUE(Me().CharacterAudioSource2()->IsPlaying()) << "a jump is heard";
    EXPECT_TRUE(Skin().GetBool(C::JumpPropertyID));
    EXPECT_TRUE(Logic().GetBool(C::JumpPropertyID));
    RunSeconds(0.3);
    EXPECT_FALSE(Skin().GetBool(C::GroundPropertyID));
    RunSeconds(1);
    EXPECT_FALSE(Skin().GetBool(C::JumpPropertyID));
    EXPECT_TRUE(Skin().GetBool(C::GroundPropertyID));
}

TEST_F(CharacterAnimation, DrivingTheAnimatorsAllocatesNothing) {
    m_user.Tap(Key::Digit2);
    RunSeconds(1);
    m_user.SetKey(Key::W, true);
    m_user.SetMouseButton(MouseButton::Right, true);
    RunSeconds(0.3);
    const AnimationData* found = nullptr;
    // Starts an override action so that the count also covers frames with one playing, on top of
    // walking and aiming.
    ASSERT_TRUE(Actions().TryPlayAnim("equip", found, 1, true));
    // Only these two calls are counted. The frame in the loop's step runs outside the count, so
    // what the rest of the game allocates does not matter.
    const auto step = [] {
        Me().Animator().OnUpdate();
        Me().Animator().OnLateUpdate();
    };
    for (int frame = 0; frame < 30; ++frame, RunFrame())
        ASSERT_EQ(tools::CountAllocations(step), 0u) << "frame " << frame;
}

/// A receiver that watches curves named after events.
class CurveEvents : public GameTest {};

TEST_F(CurveEvents, AFootStepCountsEachTimeItsCurvePassesHalf) {
    GameObject& object =
        InstantiateYaml("{Animator: {controller: {parameters: {FootStepL: 0, ThrowGadget: 0}, states: {idle: null}}},"
                        " AnimationEventsReceiver: {receiveFromCurves: true}}");
    auto& receiver = object.Require<AnimationEventsReceiver>();
    std::vector<AnimationEvents> heard;
    receiver.AnimEvent.Add(this, [&](AnimationEvents event) { heard.push_back(event); });
    // The foot curve counts at 0.6, not at 0.7 because it has stayed above half, and again at 0.55
    // after dipping to 0.3. The gadget curve counts at 0.5, stays quiet at 1.0, and counts again
    // at 0.01 after a zero, so a small rise from zero is enough for it.
    for (const auto& [step, throwGadget] :
         {std::pair{0.2f, 0.0f}, {0.6f, 0.0f}, {0.7f, 0.5f}, {0.3f, 1.0f}, {0.55f, 0.0f}, {0.55f, 0.01f}}) {
        object.Require<Animator>().SetFloat("FootStepL", step);
        object.Require<Animator>().SetFloat("ThrowGadget", throwGadget);
        RunFrame();
    }
    using enum AnimationEvents;
    EXPECT_THAT(heard, testing::ElementsAre(FootStepL, ThrowGadget, FootStepL, ThrowGadget));
}

TEST_F(CurveEvents, AReceiverOfCurvesWithoutAnAnimatorSwitchesItselfOff) {
    GameObject& object = InstantiateYaml("{AnimationEventsReceiver: {receiveFromCurves: true}}");
    // Checked before a frame has run, so the receiver must already be off when its creation is
    // done.
    EXPECT_FALSE(object.Require<AnimationEventsReceiver>().IsEnabled());
}

} // namespace
} // namespace game
