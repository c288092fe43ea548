/*
 * Checks how the character moves, by holding keys or a stick in a running match and measuring
 * speed, height and lost toughness. Motion's helpers read the live character, and each of its
 * tests enters the mode it needs first: the practice range for gaits, jumps and stairs, the battle
 * royale for skydiving, and free for all for the high landing. Damage is measured as the drop in
 * health and armor together, so it does not matter which of them takes it. Shakes needs no match
 * and runs a camera shake on a bare object.
 */
#include "game/app/api/session.h"
#include "game/character/motion/camera_shake.h"
#include "game/match/match_flow.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_injector.h"
#include "platform/physics/collider.h"
#include "tools/allocations/allocation_counter.h"

namespace game {
namespace {

/// The player at the keyboard.
class Motion : public MatchFlow {
protected:
    static CharacterHandler& Me() { return Body(Local()); }
    static CharacterMovement& Legs() { return Me().Movement(); }
    static float Height() { return Me().Root().Position().y; }

    // Called from the tests instead of a constructor because they need different modes. Until it
    // has run there is no character for the helpers to read.
    void Enter(const std::string& modeId) {
        Play(modeId);
        RunSeconds(1);
    }

    /// The speed over the ground after those keys have been held for a while. Leaves the player where they were.
    float SpeedHolding(std::initializer_list<Key> keys) {
        const Vector3 start = Me().Root().Position();
        for (const Key key : keys)
            m_user.SetKey(key, true);
        RunSeconds(0.8);
        // Read before the keys are released, while the character still moves at the steady speed.
        const float speed = Legs().CC().Velocity().WithY(0).Length();
        for (const Key key : keys)
            m_user.SetKey(key, false);
        // Going back to the start keeps repeated measurements from carrying the player across the
        // map. The wait after it lets them settle there.
        Me().Root().SetPosition(start);
        RunSeconds(0.2);
        return speed;
    }

    // Returns the toughness lost, 0 for a harmless fall. The two seconds have to be long enough
    // for the drop, or the landing would be missed.
    float DamageOfFalling(float height) {
        const float before = Me().Stats().Health() + Me().Stats().Armor();
        Me().Teleport(Me().Root().Position() + Vector3::Up() * height, {});
        RunSeconds(2);
        return before - Me().Stats().Health() - Me().Stats().Armor();
    }

    InputInjector m_user;
};

TEST_F(Motion, EachGaitHasItsSpeedAndOnlyForwardsSprints) {
    Enter("practice");
    const CharacterMovementConfig& config = Legs().Config();
    EXPECT_NEAR(SpeedHolding({Key::W}), config.runSpeed, 0.05);
    EXPECT_NEAR(SpeedHolding({Key::W, Key::LeftShift}), config.sprintSpeed, 0.05);
    // Shift is held here too, but moving sideways stays at run speed.
    EXPECT_NEAR(SpeedHolding({Key::D, Key::LeftShift}), config.runSpeed, 0.05);
    const auto& aimCapsule = Me().Root().Object().FindChild("AimCapsule")->Require<CapsuleCollider>();
    // The lower end of the capsule: its centre less half its height. If crouching takes 0.6 off
    // the height, the centre has to sink by 0.3 for this to stay put.
    const float feet = aimCapsule.Center().y - aimCapsule.Height() / 2;
    // A single tap keeps the crouch on through the whole measurement. Holding shift does not end
    // it or speed it up: the speed is that of the crouch.
    m_user.Tap(Key::LeftControl);
    EXPECT_NEAR(SpeedHolding({Key::W, Key::LeftShift}), config.moveSpeed, 0.05);
    EXPECT_EQ(Legs().CC().Height(), config.crouchColliderHeight);
    EXPECT_EQ(aimCapsule.Height(), config.crouchColliderHeight) << "the aim capsule crouches along";
    EXPECT_NEAR(aimCapsule.Center().y - aimCapsule.Height() / 2, feet, 1e-5);
}

TEST_F(Motion, ABotsNextStepHasTheGaitOfItsDirectionAndMovesNothing) {
    Enter("practice");
    const CharacterMovementConfig& config = Legs().Config();
    const Vector3 here = Me().Root().Position();
    // Direction and expected gait. A full push forwards or diagonally sprints, while a sideways or
    // weak forward push of 0.3 runs at full run speed, not at a share of it.
    for (const auto& [direction, speed] : {std::pair{Vector2{0, 1}, config.sprintSpeed},
                                           {Vector2{0.7f, 0.7f}, config.sprintSpeed},
                                           {Vector2{1, 0}, config.runSpeed},
                                           {Vector2{0, 0.3f}, config.runSpeed},
                                           {Vector2{0, 0}, 0.0f}}) {
        const Vector3 step = Legs().CalculateNextPositionFromInputVector(direction) - here;
        // The step covers a single frame, so its length is the gait's speed times the frame time.
        // Height is left out.
        EXPECT_NEAR(step.WithY(0).Length(), speed * Time::Delta(), 1e-4) << direction.x << " " << direction.y;
    }
    // Compared exactly: asking for the next position must not move the character even slightly.
    EXPECT_EQ(Me().Root().Position(), here);
    // Level ground reads as 90 here, not 0, which matters to code that compares this angle with a
    // limit.
    EXPECT_NEAR(Legs().SlopeAngle(), 90, 1) << "on flat ground";
}

TEST_F(Motion, TheJumpKeyFirstStandsUpAndThenJumps) {
    Enter("practice");
    const float ground = Height();
    m_user.Tap(Key::LeftControl);
    RunSeconds(0.2);
    m_user.Tap(Key::Space);
    RunSeconds(0.3);
    EXPECT_FALSE(Legs().IsCrouch());
    // The first press is used up by standing up, so the feet must not have left the ground.
    EXPECT_NEAR(Height(), ground, 0.01);

    m_user.Tap(Key::Space);
    RunSeconds(0.4);
    // Measured 0.4 s after the press, near the top of the jump, hence the tolerance of 0.1.
    EXPECT_NEAR(Height() - ground, Legs().Config().jumpHeight, 0.1);
    RunSeconds(0.6);
    EXPECT_TRUE(Legs().IsGrounded());
}

TEST_F(Motion, WalkingAllocatesNothing) {
    Enter("practice");
    m_user.SetKey(Key::W, true);
    RunSeconds(0.3);
    const auto step = [] {
        Legs().OnFixedUpdate();
        Legs().OnUpdate();
        Legs().OnPostUpdate();
    };
    // The frame runs in the loop's increment, so the three movement steps are counted and the rest
    // of the game is not.
    for (int frame = 0; frame < 30; ++frame, RunFrame())
        ASSERT_EQ(tools::CountAllocations(step), 0u);
}

TEST_F(Motion, ASkydiveOpensTheGliderAndLandsUnhurtAfterWhichFallsHurt) {
    Enter("battle_royale");
    CharacterSkydiving& flight = Me().Skydiving();
    const float toughness = Me().Stats().Health() + Me().Stats().Armor();
    ASSERT_TRUE(flight.IsSkydiving());
    // A dive that is already under way refuses to be started again.
    EXPECT_FALSE(flight.TryStartSkydiving());
    // Nothing is pressed: the glider has to become ready by itself within six seconds.
    ASSERT_TRUE(RunUntil([&] { return flight.IsGliderControlReady.Value(); }, 6));
    EXPECT_TRUE(flight.SkydiveGadget()->Root().Object().IsActiveSelf());

    ASSERT_TRUE(RunUntil([] { return Legs().IsGrounded(); }, 60));
    RunSeconds(1);
    EXPECT_TRUE(flight.SkydiveCompleted());
    EXPECT_FALSE(flight.IsGliderControlReady.Value());
    // Landing from the dive costs nothing. The two falls below, made after it is completed, show
    // that fall damage applies again.
    EXPECT_EQ(Me().Stats().Health() + Me().Stats().Armor(), toughness);

    EXPECT_EQ(DamageOfFalling(3), 0);
    // A drop of 3 is free and one of 7.5 costs about 50, so the harmless height lies somewhere
    // between them.
    EXPECT_NEAR(DamageOfFalling(7.5f), 50, 3);
}

TEST_F(Motion, ADiverOnAPadTurnsByThePadsLookSensitivity) {
    Enter("battle_royale");
    ASSERT_TRUE(Me().Skydiving().IsSkydiving());
    Settings& settings = Game::CoreHandle().Session().Settings;
    // With the mouse's sensitivity at 0 and the pad's at 1, a turn can come only from the pad's
    // own setting.
    settings.HipSensitivity.Set(0);
    settings.GamepadCameraSensitivity.Set(1);
    VirtualGamepad pad(DeviceStyle::XboxOne);
    RunFrames(3);
    ASSERT_EQ(CurrentInputPlatform(), eTargetPlatform::Gamepad);
    const Vector3 heading = Me().Root().Forward();
    pad.Set(GamepadControl::RightStickRight, 1);
    RunSeconds(0.5);
    pad.Set(GamepadControl::RightStickRight, 0);
    // Had the dive ended in this half second, the turn would say nothing about steering in the
    // air.
    ASSERT_TRUE(Me().Skydiving().IsSkydiving());
    // A dot product below 0.99 means that the heading has turned by more than about 8 degrees.
    EXPECT_LT(Dot(heading, Me().Root().Forward()), 0.99f) << "the mouse's sensitivity of 0 does not hold the pad back";
}

TEST_F(Motion, StairsClimbAndSteppingOffTheRangesJumpTowerHurts) {
    Enter("practice");
    // The tower's flight rises from behind the start, so backing away climbs it and then steps off its far edge.
    const float toughness = Me().Stats().Health() + Me().Stats().Armor();
    m_user.SetKey(Key::S, true);
    // Both heights have to be reached in this order: first up to the deck, then down past its
    // edge, with the same key held throughout.
    ASSERT_TRUE(RunUntil([] { return Height() > 5.9f; }, 8)) << "the flight climbs to the deck";
    ASSERT_TRUE(RunUntil([] { return Height() < 1; }, 4)) << "and the far edge is open";
    m_user.SetKey(Key::S, false);
    RunSeconds(1);
    const float hurt = toughness - Me().Stats().Health() - Me().Stats().Armor();
    // The drop of about 6 lies between the free 3 and the costly 7.5 of the skydive test, so the
    // bounds are wide.
    EXPECT_GT(hurt, 20);
    EXPECT_LT(hurt, 60);
}

TEST_F(Motion, OnlyDescentHurtsSoALandingHighAboveTheTakeOffDoesNot) {
    Enter("free_for_all");
    const Vector3 feet = Me().Root().Position();
    const float toughness = Me().Stats().Health() + Me().Stats().Armor();
    GameObject& ledge = InstantiateYaml("{layer: Ground, BoxCollider: {size: [2, .2, 2]}}");
    // The box is 0.2 thick and placed by its centre, so its top is at 9.9 + 0.1 = 10 above the
    // feet.
    ledge.SetPosition(feet + Vector3::Up() * 9.9f);
    m_user.Tap(Key::Space);
    RunSeconds(0.2);
    ASSERT_FALSE(Legs().IsGrounded());
    // Moved in mid-jump to half a unit above the ledge. The character lands 10 higher than the
    // take-off but falls only about 0.5; a fall measured as plain distance from the take-off would
    // hurt.
    Me().Root().SetPosition(feet + Vector3::Up() * 10.5f);
    ASSERT_TRUE(RunUntil([] { return Legs().IsGrounded(); }, 3));
    RunSeconds(0.5);
    EXPECT_NEAR(Height(), feet.y + 10, 0.1);
    EXPECT_EQ(Me().Stats().Health() + Me().Stats().Armor(), toughness);
}

TEST_F(Motion, AStaircaseBuiltUnderfootLiftsTheCharacterOntoItOnlyFromNearby) {
    Enter("practice");
    const Vector3 feet = Me().Root().Position();
    // The two distances lie just either side of 8, where the lifting stops.
    for (const auto& [away, lifts] : {std::pair{8.1f, false}, {7.9f, true}}) {
        GameObject& piece = InstantiateYaml(
            "{PlaceInstantiatedHandle: {placeType: Stairs, pointForGetWorldCellIndex: Cell},"
            " children: {Cell: {}, Step: {layer: Building, BoxCollider: {size: [1, .2, 1]}, PieceMarker: {}}}}");
        // The cell point decides how near the piece counts, while the step is put under the feet
        // in both cases. Distance is thus the only thing that differs.
        piece.FindChild("Cell")->SetPosition(feet + Vector3::Right() * away);
        piece.FindChild("Step")->SetPosition(feet + Vector3::Up() * 0.2f);
        Gameplay().OnSetupPlaceEvent(piece.Require<PlaceInstantiatedHandle>());
        RunFrames(1);
        // The step's centre is 0.2 above the feet and its half thickness 0.1, so a lifted
        // character stands at 0.3.
        EXPECT_EQ(std::abs(Height() - (feet.y + 0.3f)) < 0.01f, lifts) << away << " away: " << Height() - feet.y;
        // Removes the piece and puts the player back, so that the second case starts from the same
        // place.
        piece.Destroy();
        Me().Teleport(feet, Me().Root().Rotation());
        RunSeconds(0.5);
    }
}

TEST_F(Motion, GliderEventsWaitThreeFramesForEachIdAndALandingCancelsThem) {
    Enter("battle_royale");
    CharacterSkydiving& flight = Me().Skydiving();
    ASSERT_TRUE(flight.IsSkydiving());
    ASSERT_FALSE(flight.IsGlider.Value());
    // An id of 0 waits 3 frames and an id of 1 waits 6. The checks below look one frame before
    // this and exactly on it.
    const int stagger = 3 * (Me().Id() + 1);
    Me().BaseAnimationEventsReceiver().AnimEvent(AnimationEvents::ControlIsReady);
    RunFrames(stagger - 1);
    EXPECT_FALSE(flight.IsGliderControlReady.Value());
    RunFrames(1);
    EXPECT_TRUE(flight.IsGliderControlReady.Value());

    const AudioSource& wind = Me().Root().Object().FindChild("Wind")->Require<AudioSource>();
    EXPECT_TRUE(wind.IsPlaying());
    // Leaves an event waiting when the dive is stopped on the next line, which is the one that the
    // landing has to cancel.
    Me().OverrideAnimationEventsReceiver().AnimEvent(AnimationEvents::ThrowGadget);
    ASSERT_TRUE(flight.TryStopSkydiving());
    EXPECT_FALSE(wind.IsPlaying());
    EXPECT_FALSE(flight.IsGliderControlReady.Value());
    // Runs two frames past the moment at which the waiting event would have fired.
    RunFrames(stagger + 2);
    EXPECT_FALSE(flight.SkydiveGadget()->Root().Object().IsActiveSelf()) << "no glider opens after the landing";
    EXPECT_FALSE(Me().Animator().SkinAnimator().GetBool(CharacterAnimatorConstants::SkydivePropertyID));
}

/// A shaker on its own, as a character's camera would have one.
class Shakes : public GameTest {};

TEST_F(Shakes, ASteadyShakeSwellsAndDiesAwayOnRequest) {
    GameObject& camera = InstantiateYaml("{TransformShaker: }");
    CameraShake shake;
    shake.Register(&camera.Require<TransformShaker>(), {ShakerId::Skydive, 0.45f, 0.45f, 0.5f, 10000}, k_shakeNoise);
    RunSeconds(1);
    // Registering alone leaves the camera at exactly zero; the movement starts with Set(true).
    EXPECT_EQ(camera.LocalPosition(), Vector3::Zero()) << "registered, it waits to be asked";
    shake.Set(true);
    RunSeconds(1);
    EXPECT_NE(camera.LocalPosition(), Vector3::Zero());
    shake.Set(false);
    RunSeconds(1);
    // An exact comparison: once the shake has faded, no small offset may remain on the camera.
    EXPECT_EQ(camera.LocalPosition(), Vector3::Zero());
}

} // namespace
} // namespace game
