/*
 * Plays the owner of a remote character by issuing poses and jump calls through m_master, then
 * checks what the copy's animator, audio source and transform show. The fixture takes the first
 * enemy of a match without bots and keeps its starting position, from which the poses are
 * measured. A pose or call takes effect as frames run, so the tests send first and look
 * afterwards.
 */
#include "game/match/online_deathmatch.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

using C = CharacterAnimatorConstants;

/// Another player's character, as this client sees it: moved by its poses and told of its jumps.
class RemoteCopy : public OnlineDeathmatch {
protected:
    RemoteCopy() : m_view(BeginWithoutBots()) { m_start = Copy().Root().Position(); }

    CharacterHandler& Copy() { return Body(*Enemies()[0]); }
    Animator& Skin() { return Copy().Animator().SkinAnimator(); }

    /// The owner's pose at this frame, its frames counted from the start.
    void SendPose(Vector3 position, float yaw = 0) {
        // Integer division gives 16, so sixty poses cover 960 ms of the owner's time.
        constexpr int k_frameMs = 1000 / 60;
        // m_frame counts poses sent, not frames run: the first is stamped 16 and the next 32,
        // however many frames lie between them.
        PoseSample sample{.time = static_cast<uint32_t>(++m_frame * k_frameMs), .poseCount = 1};
        sample.poses[0] = {position, Quaternion::Euler({0, yaw, 0})};
        m_master.SendPose(m_view, sample);
    }

    ViewId m_view;
    Vector3 m_start;
    int m_frame = 0;
};

TEST_F(RemoteCopy, AStrollingCopyWalksAtFullPaceAndStopsAsAPlayerDoes) {
    const Vector3 ahead = Copy().Root().Forward();
    for (int frame = 1; frame <= 60; ++frame, RunFrame())
        SendPose(m_start + ahead * (0.01f * static_cast<float>(frame)), Copy().Root().EulerAngles().y);
    EXPECT_EQ(Skin().GetFloat(C::VelocityID), 1);
    EXPECT_GT(Skin().GetFloat(C::InputYPropertyID), 0.9f);
    EXPECT_LT(std::abs(Skin().GetFloat(C::InputXPropertyID)), 0.1f);

    // No pose is sent from here on, so the copy has to come to rest by itself.
    ASSERT_TRUE(RunUntil([&] { return Skin().GetFloat(C::VelocityID) == 0; }, 2));
    EXPECT_TRUE(Skin().GetBool(C::StopForwardDirMovePropertyID));
    EXPECT_FALSE(Skin().GetBool(C::StopBackwardDirMovePropertyID));
}

TEST_F(RemoteCopy, AJumpAndItsEndInOneFrameAreBothShown) {
    // Both calls land before a frame runs; a copy that kept only the latest value would never show
    // the jump.
    m_master.Call(m_view, "OnJumpRPC", {true});
    m_master.Call(m_view, "OnJumpRPC", {false});
    ASSERT_TRUE(RunUntil([&] { return Skin().GetBool(C::JumpPropertyID); }, 1));
    EXPECT_TRUE(Copy().CharacterAudioSource2()->IsPlaying()) << "the jump is heard here too";
    RunFrames(3);
    EXPECT_FALSE(Skin().GetBool(C::JumpPropertyID));
}

TEST_F(RemoteCopy, AGlidingCopyKeepsTheYawThatItsOwnerSends) {
    const Vector3 aloft = m_start + Vector3::Up() * 60;
    // Starting from yaw 0 makes the later 90 a real turn.
    SendPose(aloft, 0);
    RunFrames(10);
    ASSERT_TRUE(Copy().Skydiving().TryStartSkydiving());
    for (int frame = 0; frame < 40; ++frame, RunFrame())
        SendPose(aloft, 90);
    EXPECT_TRUE(Copy().Skydiving().IsSkydiving());
    EXPECT_NEAR(Copy().Root().EulerAngles().y, 90, 1);
}

} // namespace
} // namespace game
