/*
 * Plays tweens on one object by running frames of chosen lengths, then compares its position or
 * scale with values worked out by hand. Callbacks append letters to a string, so one comparison
 * checks both which of them ran and in what order. Linear easing keeps the expected positions
 * simple fractions of the way.
 */
#include "platform/tween/tween.h"

#include "support/world_test.h"

namespace platform {
namespace {

class Tweens : public WorldTest {
protected:
    Tween MoveTo(float x, float seconds) {
        return TweenLocalPosition(*m_object, {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }
    float X() const { return m_object->LocalPosition().x; }
    auto Note(char letter) {
        return [this, letter] { m_notes += letter; };
    }

    Ref<GameObject> m_object = &GameObject::Create("object");
    std::string m_notes;
};

TEST_F(Tweens, ReadsItsStartAfterTheDelayAndEndsExactly) {
    // After both frames 0.2 s have passed, 0.1 of them delay, so the tween is halfway. It starts
    // from 10.3, set during the delay, and (10.3 + 0.3) / 2 is 5.3. Deactivating the object does
    // not stop it.
    const Tween tween = MoveTo(0.3f, 0.2f).SetDelay(0.1f).OnComplete(this, Note('c')).OnKill(this, Note('k'));
    RunFrame(0.05);
    m_object->SetLocalPosition({10.3f, 0, 0});
    m_object->SetActive(false);
    RunFrame(0.15);
    EXPECT_NEAR(X(), 5.3f, 1e-3);
    RunFrame(0.3);
    EXPECT_EQ(X(), 0.3f);
    EXPECT_EQ(m_notes, "ck");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, KillsByTargetWithOrWithoutCompleting) {
    MoveTo(1, 1).OnComplete(this, Note('c')).OnKill(this, Note('k'));
    EXPECT_EQ(KillTweens(*m_object), 1);
    EXPECT_EQ(X(), 0);
    MoveTo(2, 1).SetDelay(5).OnComplete(this, Note('C'));
    // Completing jumps to the end value and runs OnComplete, even though the delay of 5 s has not
    // passed.
    KillTweens(*m_object, true);
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(m_notes, "kC");
}

TEST_F(Tweens, LoopsBySpeedOnUnscaledTimeUntilItsTargetIsDestroyed) {
    Time::SetScale(0);
    // With SetSpeedBased the 20 is units per second, so 4 units take 0.2 s. At 0.25 s the yoyo is
    // 0.05 s into its way back, at 4 - 1 = 3.
    const Tween tween = MoveTo(4, 20).SetSpeedBased().SetUnscaled().SetLoops(k_loopForever, LoopType::Yoyo);
    RunFrame(0.25);
    EXPECT_NEAR(X(), 3, 1e-3);
    m_object->Destroy();
    RunFrames(2);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, ASequencePlaysInOrderEvenWithinOneLongFrameAndLoops) {
    TweenSequence::Create(*this)
        .Append(MoveTo(1, 0.05f))
        .Join(TweenScale(*m_object, 2, 0.1f))
        .AppendCallback(this, Note('a'))
        .Append(MoveTo(3, 0.1f))
        .SetLoops(2)
        .OnComplete(this, Note('c'));
    // The joined scale lasts 0.1 s, so the second move starts then, not at 0.05 s. At 0.15 s it is
    // halfway from 1 to 3.
    RunFrame(0.15);
    EXPECT_NEAR(X(), 2, 1e-3);
    // One loop takes 0.2 s. At 0.225 s the second is 0.025 s into its first move, which starts
    // from 0 again.
    RunFrame(0.075);
    EXPECT_NEAR(X(), 0.5f, 1e-3);
    RunFrame(0.3);
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(m_notes, "aac");
}

TEST_F(Tweens, APunchComesBackToWhereItBegan) {
    TweenPunchScale(*m_object, {.punch = Vector3::One(), .duration = 0.2f});
    RunFrame(0.05);
    // A quarter of the way through, the punch is at its full size: 1 + 1.
    EXPECT_NEAR(m_object->LocalScale().x, 2, 1e-3);
    RunFrame(0.2);
    EXPECT_EQ(m_object->LocalScale(), Vector3::One());
}

} // namespace
} // namespace platform
