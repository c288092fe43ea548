#include "game/match/match_flow.h"
#include "platform/input/input_injector.h"
#include "tools/allocations/allocation_counter.h"

namespace game {
namespace {

/// The player at the keyboard.
class Motion : public MatchFlow {
protected:
    static CharacterHandler& Me() { return Body(Local()); }
    static CharacterMovement& Legs() { return Me().Movement(); }
    static float Height() { return Me().Root().Position().y; }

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
        const float speed = Legs().CC().Velocity().WithY(0).Length();
        for (const Key key : keys)
            m_user.SetKey(key, false);
        Me().Root().SetPosition(start);
        RunSeconds(0.2);
        return speed;
    }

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
    EXPECT_NEAR(SpeedHolding({Key::D, Key::LeftShift}), config.runSpeed, 0.05);
    m_user.Tap(Key::LeftControl);
    EXPECT_NEAR(SpeedHolding({Key::W, Key::LeftShift}), config.moveSpeed, 0.05);
    EXPECT_EQ(Legs().CC().Height(), config.crouchColliderHeight);
}

TEST_F(Motion, TheJumpKeyFirstStandsUpAndThenJumps) {
    Enter("practice");
    const float ground = Height();
    m_user.Tap(Key::LeftControl);
    RunSeconds(0.2);
    m_user.Tap(Key::Space);
    RunSeconds(0.3);
    EXPECT_FALSE(Legs().IsCrouch());
    EXPECT_NEAR(Height(), ground, 0.01);

    m_user.Tap(Key::Space);
    RunSeconds(0.4);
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
    for (int frame = 0; frame < 30; ++frame, RunFrame())
        ASSERT_EQ(tools::CountAllocations(step), 0u);
}

TEST_F(Motion, ASkydiveOpensTheGliderAndLandsUnhurtAfterWhichFallsHurt) {
    Enter("battle_royale");
    CharacterSkydiving& flight = Me().Skydiving();
    const float toughness = Me().Stats().Health() + Me().Stats().Armor();
    ASSERT_TRUE(flight.IsSkydiving());
    EXPECT_FALSE(flight.TryStartSkydiving());
    ASSERT_TRUE(RunUntil([&] { return flight.IsGliderControlReady.Value(); }, 6));
    EXPECT_TRUE(flight.SkydiveGadget()->Root().Object().IsActiveSelf());

    ASSERT_TRUE(RunUntil([] { return Legs().IsGrounded(); }, 60));
    RunSeconds(1);
    EXPECT_TRUE(flight.SkydiveCompleted());
    EXPECT_FALSE(flight.IsGliderControlReady.Value());
    EXPECT_EQ(Me().Stats().Health() + Me().Stats().Armor(), toughness);

    EXPECT_EQ(DamageOfFalling(3), 0);
    EXPECT_NEAR(DamageOfFalling(7.5f), 50, 3);
}

} // namespace
} // namespace game
