/*
 * Checks a target whose top part tips over when shot. Each test builds one from YAML, applies
 * damage, advances the clock and compares the top's tilt, the hit state and a count of hit events.
 * A self-playing target ignores hits until it has stood up again; a manual one reports them and
 * moves only when told.
 */
#include "game/world/targets/target_training.h"
#include "game/world/world_fixture.h"

namespace game {
namespace {

class PopUpTarget : public WorldPiecesTest {
protected:
    TargetTraining& Make(bool manual) {
        // Doubled braces are fmt escapes for literal ones; the lone {} takes `manual`.
        GameObject& object = InstantiateYaml(fmt::format(R"(
            TargetTraining: {{topPart: Top, endAnimLocalAngleX: -90, hitAnimSpeed: 400, returnAnimSpeed: 300,
                              delayToReturn: 2, manualPlayAnimations: {}}}
            children: {{Top: {{}}}})",
                                                         manual));
        top = object.FindChild("Top");
        TargetTraining& target = object.Require<TargetTraining>();
        target.OnHitEvent.Add(this, [this] { ++hits; });
        return target;
    }

    float TopAngle() const {
        // Zero when upright. The sign depends on the rotation's direction, so checks of a tipped
        // top compare magnitudes.
        const Vector3 up = top->LocalRotation() * Vector3::Up();
        return std::atan2(-up.z, up.y) * 180 / std::numbers::pi_v<float>;
    }

    // Null until Make runs, so TopAngle needs it first.
    Transform* top = nullptr;
    int hits = 0;
};

TEST_F(PopUpTarget, AHitTipsItAndItStandsUpAgain) {
    TargetTraining& target = Make(false);
    EXPECT_TRUE(target.TryApplyDamage(WeaponHit{.damage = 20, .point = {1, 2, 3}}));
    EXPECT_TRUE(target.InHitState());
    EXPECT_EQ(hits, 1);
    RunSeconds(0.3);
    EXPECT_NEAR(std::abs(TopAngle()), 90, 1);

    // Lying, it takes the hit as a weapon hit and ignores it.
    EXPECT_TRUE(target.TryApplyDamage(WeaponHit{.damage = 50}));
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(target.LatestDamage(), 20);
    EXPECT_EQ(target.LatestHitPos(), (Vector3{1, 2, 3}));

    // Counting speeds in degrees per second, 90/400 + 2 + 90/300 is about 2.5 s, within the 2.9 s
    // run since the hit.
    RunSeconds(2.6);
    EXPECT_FALSE(target.InHitState());
    EXPECT_NEAR(TopAngle(), 0, 1);
    EXPECT_TRUE(target.TryApplyDamage(WeaponHit{.damage = 5}));
    EXPECT_EQ(hits, 2);
}

TEST_F(PopUpTarget, ADrivenTargetReportsTheHitAndWaitsForItsDriver) {
    TargetTraining& target = Make(true);
    target.TryApplyDamage(WeaponHit{.damage = 20});
    RunSeconds(0.5);
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(TopAngle(), 0, 0.1);

    target.ForceSetHitState();
    EXPECT_NEAR(std::abs(TopAngle()), 90, 0.1);
    // The target is a parameter, not a capture: the coroutine frame keeps parameters, while
    // captures would die with the temporary lambda.
    Task<void> rising = [](TargetTraining* target) -> Task<void> { co_await target->GotoIdleState(); }(&target);
    RunSeconds(0.5);
    EXPECT_TRUE(rising.IsDone());
    EXPECT_NEAR(TopAngle(), 0, 1);
}

TEST_F(PopUpTarget, DamageWithoutAWeaponNeverMovesIt) {
    TargetTraining& target = Make(false);
    for (const DamageSourceType source : {DamageSourceType::Default, DamageSourceType::BlueZone})
        EXPECT_FALSE(target.TryApplyDamage(30, source));
    RunSeconds(0.5);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(target.InHitState());
    EXPECT_FALSE(target.IsDead());
}

} // namespace
} // namespace game
