#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "game/ai/api/ai_navigation.h"
#include "game/ai/perception/bots_in_the_air.h"
#include "game/ai/perception/sight_manager.h"
#include "game/app/api/game.h"
#include "game/character/combat/api/character_camera.h"
#include "platform/math/scalar.h"

namespace game {
namespace {

/// A path follower that heads for one corner, or follows no path.
class CornerAhead final : public IAINavigation {
public:
    std::optional<Vector3> corner;

    bool IsFollowingPath() const override { return corner.has_value(); }
    Vector3 NextPosition() const override { return corner.value_or(Vector3()); }
    Vector3 Destination() const override { return NextPosition(); }
    Vector2 CalculatedInputMove() const override { return {}; }
    void OnDestroy() override {}
    void OnTick(float) override {}
    bool SetDestination(Vector3, float, bool) override { return false; }
    bool TryFindNearestPoint(Vector3, float, Vector3&) override { return false; }
    void StopMovement() override {}
};

constexpr AiDifficultyPresset k_preset{.NormalSightSpeedMultiplier = 0.5f,
                                       .CombatSightSpeedMultiplier = 0.8f,
                                       .MaxPermissibleAngleToTargetForFire = 5,
                                       .QueueFireDurationMultiplier = 1};
constexpr float k_dt = 1.0f / 60;

/// The look of a duel's bot, whose body stays as it is: nothing feeds the look back into its input here.
class BotLook : public BotsInTheAir {
protected:
    void SetUp() override {
        Start("duel");
        Place(*m_bot, {});
        m_look = std::make_unique<SightManager>(*m_bot, &m_nav, k_preset);
    }

    Transform& Eye() const { return m_bot->CharacterCamera().CompCameraTransform(); }
    /// A point that far ahead of the eye's pivot and that many degrees to its right.
    Vector3 Around(float degrees, float distance = 20, float up = 0) const {
        const Vector3 pivot = Eye().Position() + Eye().Forward() * m_bot->CharacterCamera().CorrectedForwardDistance();
        const Vector3 flat = Vector3{Eye().Forward().x, 0, Eye().Forward().z}.Normalized();
        return pivot + Quaternion::Euler(0, degrees, 0) * flat * distance + Vector3::Up() * up;
    }
    Vector2 Tick() {
        m_look->OnTick(k_dt);
        return {m_look->CalculatedInputRotationX(), m_look->CalculatedInputRotationY()};
    }
    /// Seconds of ticks until the look gives some input.
    double SilenceBeforeInput(double limit = 3) {
        double waited = 0;
        while (waited < limit && Tick().x == 0)
            waited += k_dt;
        return waited;
    }

    CornerAhead m_nav;
    std::unique_ptr<SightManager> m_look;
};

TEST_F(BotLook, AReturnToThePathWaitsASecondOrAFifthWhenForcedThenFadesIn) {
    m_nav.corner = Around(60);
    m_look->SetPosMode(Around(60));
    m_look->SetDefaultMode(false);
    EXPECT_NEAR(SilenceBeforeInput(), 1, 2 * k_dt);
    // The first input after the wait is a fraction of the full one.
    const float first = m_look->CalculatedInputRotationX();
    for (int tick = 0; tick < 40; ++tick)
        Tick();
    EXPECT_GT(first, 0);
    EXPECT_NEAR(first / m_look->CalculatedInputRotationX(), 2 * k_dt / 1, 1e-3);

    m_look->SetPosMode(Around(60));
    m_look->SetDefaultMode(true);
    EXPECT_NEAR(SilenceBeforeInput(), 0.2, 2 * k_dt);
}

TEST_F(BotLook, TurnsTowardsItsTargetWithinTheLimitsOfItsMode) {
    // Outside the transform mode the raw step is held to one before the frame scaling.
    m_look->SetPosMode(Around(170));
    for (int tick = 0; tick < 40; ++tick)
        Tick();
    EXPECT_FLOAT_EQ(m_look->CalculatedInputRotationX(), 1 * k_dt * 120);
    m_look->SetPosMode(Around(-30));
    EXPECT_LT(Tick().x, 0);
    EXPECT_FALSE(m_look->LookIsAlignedToTarget());
    m_look->SetPosMode(Around(2));
    Tick();
    EXPECT_TRUE(m_look->LookIsAlignedToTarget());

    // Far off to the side, it hardly raises its aim until it faces the point; with the wait switched off, more.
    GameObject& target = GameObject::Create("Target");
    target.SetPosition(Around(120, 10, 10));
    m_look->SetTransformMode(target, true, false, false);
    for (int tick = 0; tick < 40; ++tick)
        Tick();
    const float speed = k_preset.NormalSightSpeedMultiplier * std::numbers::pi_v<float>;
    const float factor = SightManager::CompensationDeltaForMovementTarget({}, {0, 0, std::sqrt(200.0f)}, 1);
    EXPECT_NEAR(m_look->CalculatedInputRotationY(), 0.05f * speed * factor * k_dt * 120, 1e-3);
    m_look->SetTransformMode(target, true, true, true);
    for (int tick = 0; tick < 40; ++tick)
        Tick();
    const float combat = k_preset.CombatSightSpeedMultiplier * std::numbers::pi_v<float>;
    EXPECT_NEAR(m_look->CalculatedInputRotationY(), 0.2f * combat * factor * k_dt * 120, 1e-3);
}

TEST_F(BotLook, FollowingTheSameTargetDoesNotRestartTheFadeButAnotherDoes) {
    GameObject& target = GameObject::Create("Target");
    target.SetPosition(Around(40));
    GameObject& other = GameObject::Create("Other");
    other.SetPosition(Around(40));
    m_look->SetTransformMode(target, false, false, false);
    for (int tick = 0; tick < 40; ++tick) {
        m_look->SetTransformMode(target, false, false, false);
        Tick();
    }
    const float full = m_look->CalculatedInputRotationX();
    EXPECT_GT(full, 0);
    m_look->SetTransformMode(target, false, true, false);
    EXPECT_LT(Tick().x, full / 10);
    for (int tick = 0; tick < 40; ++tick)
        Tick();
    m_look->SetTransformMode(other, false, true, false);
    EXPECT_LT(Tick().x, full / 10);
}

TEST_F(BotLook, WithEitherAuthoredPresetItsInputTurnsTheBodyAndTheCameraOntoTheTarget) {
    const IAiDifficultyConfig& difficulty = *Game::Config().aiDifficultyConfig;
    for (const AiDifficultyPresset* preset : {&difficulty.Noob(), &difficulty.Normal()}) {
        m_bot->Teleport(k_spot + Vector3{0, 5, 0}, {});
        RunFrames(2);
        m_look = std::make_unique<SightManager>(*m_bot, &m_nav, *preset);
        GameObject& target = GameObject::Create("Target");
        // Up and to the left, a little behind.
        target.SetPosition(Around(-110, 12, 4));
        m_look->SetTransformMode(target, false, true, false);
        m_bot->InputManager().OnPreInputUpdated_2.Add(&target, [this] {
            m_look->OnTick(Time::Delta());
            m_bot->InputManager().BotSnapshot().look = {m_look->CalculatedInputRotationX(),
                                                        m_look->CalculatedInputRotationY()};
        });
        const auto offTarget = [&] {
            const Transform& eye = Eye();
            const Vector3 pivot = eye.Position() + eye.Forward() * m_bot->CharacterCamera().CorrectedForwardDistance();
            return Angle(eye.Forward(), target.Position() - pivot);
        };
        ASSERT_GT(offTarget(), 90);
        // Held up in the air while it turns, which takes a newcomer's bot up to eight seconds.
        for (int frame = 0; frame < 600; ++frame) {
            m_bot->Teleport(k_spot + Vector3{0, 5, 0}, m_bot->Root().Rotation());
            RunFrame();
        }
        EXPECT_LT(offTarget(), 5) << preset->CombatSightSpeedMultiplier;
        EXPECT_TRUE(m_look->LookIsAlignedToTarget());
        target.Destroy();
        RunFrames(1);
    }
}

TEST(LookCompensation, NearTargetsTurnUpToThreeTimesFaster) {
    struct Case {
        float distance;
        float factor;
    };
    for (const auto [distance, factor] : {Case{1, 3}, Case{3.7f, 3}, Case{5, 2.51f}, Case{10, 1.76f}, Case{20, 1.38f}})
        EXPECT_NEAR(SightManager::CompensationDeltaForMovementTarget({}, {0, 0, distance}, 2), 2 * factor, 0.02f)
            << distance;
}

// Near by, the factor is given without its arc tangent: it must be the arc tangent's, to the bit, on both sides of the
// cap's edge and for distances without an end or a number.
TEST(LookCompensation, NearByTheCapIsWhatTheArcTangentGives) {
    const auto fromArcTangent = [](float distance) {
        const float degrees = std::abs(std::atan2(1.0f, distance)) * 180 / std::numbers::pi_v<float>;
        return 1 + 2 * std::min(1.0f, degrees / 15);
    };
    std::vector<float> distances{0, -0.0f, std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()};
    for (float distance = 0.001f; distance < 5; distance *= 1.0003f)
        distances.push_back(distance);
    for (const float distance : distances) {
        const Vector3 target{0, distance, 0};
        EXPECT_TRUE(SameBits(SightManager::CompensationDeltaForMovementTarget({}, target, 1),
                             fromArcTangent(Distance(Vector3{}, target))))
            << distance;
    }
}

TEST_F(BotLook, WithoutAPathItKeepsItsHeadingAndWithOneItLooksPastTheCorner) {
    EXPECT_LT(Distance(m_look->GetCurrentTargetPos(), m_bot->Root().Position() + m_bot->Root().Forward() * 10000),
              0.1f);
    m_nav.corner = m_bot->Root().Position() + Vector3{3, 5, 4};
    const Vector3 expected =
        m_bot->Root().Position() + Vector3{3, 0, 4} + Vector3{0.6f, 0, 0.8f} * 10 + SightManager::k_vOffset;
    EXPECT_LT(Distance(m_look->GetCurrentTargetPos(), expected), 1e-3f);
}

} // namespace
} // namespace game
