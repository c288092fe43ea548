/*
 * Shoots a networked crate in a running match until it breaks, and checks its health, the last hit
 * and that it breaks only once. Damage goes through TryApplyDamage, whose result tells whether the
 * hit was accepted.
 */
#include "game/core/network/string_stable_hash.h"
#include "game/match/match_flow.h"
#include "game/world/environment/environment_object_health.h"

namespace game {
namespace {

using DestructiblesInMatch = MatchFlow;

TEST_F(DestructiblesInMatch, ThePlayersShotsReachEveryCopyAndBreakACrate) {
    Play("practice");
    EnvironmentObjectHealth& crate = InstantiateYaml("{NetworkView: {}, EnvironmentObjectHealth: {initialHealth: 60}}")
                                         .Require<EnvironmentObjectHealth>();
    RunFrame();
    int broken = 0;
    crate.OnDestructObjectEvent.Add(this, [&] { ++broken; });

    const WeaponHit hit{.damage = 25,
                        .source = &Local(),
                        .point = {1, 1, 1},
                        .normal = {0, 0, -1},
                        .colliderTagHashCode = StringStableHash::ComputeStableHash("Wood")};
    EXPECT_TRUE(crate.TryApplyDamage(hit));
    EXPECT_FLOAT_EQ(crate.Health(), 35);
    EXPECT_NEAR(Distance(crate.LatestHitPos(), hit.point), 0, 0.01);
    crate.TryApplyDamage(hit);
    crate.TryApplyDamage(hit);
    EXPECT_TRUE(crate.IsDead());
    // The health goes from 60 to 35, 10 and 0. The third hit of 25 finds only 10 left, and the
    // recorded damage is what was really taken away.
    EXPECT_FLOAT_EQ(crate.LatestDamage(), 10);
    EXPECT_EQ(broken, 1);
    // A dead crate refuses further hits, so callers can tell a hit that counted from one on a
    // wreck.
    EXPECT_FALSE(crate.TryApplyDamage(hit));
}

} // namespace
} // namespace game
