/*
 * Wears crates down with damage and checks when they break, what they refuse and how they come
 * back. The fixture builds a crate of 100 health from YAML and counts its two break events, so a
 * test compares health, latest damage and counters after each hit. Damage comes in by direct
 * calls, by the plain network call or by the sourced network call, which also looks at who sent
 * it. The last test builds its own level, in which the master removes the broken crate.
 */
#include "game/world/environment/environment_object_health.h"
#include "game/world/world_fixture.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

constexpr std::string_view k_crate = R"(
    NetworkView: {}
    EnvironmentObjectHealth: {initialHealth: 100})";

class Destructibles : public WorldPiecesTest {
protected:
    // Both counters are hooked up before the crate is handed out, so no break can be missed. They
    // belong to the fixture and are not reset here, so a second crate in one test would add to the
    // same numbers.
    EnvironmentObjectHealth& Crate() {
        EnvironmentObjectHealth& crate = InstantiateYaml(std::string(k_crate)).Require<EnvironmentObjectHealth>();
        crate.OnDestructObjectEvent.Add(this, [this] { ++broken; });
        crate.OnManualDestructObjectEvent.Add(this, [this] { ++leftToOwner; });
        return crate;
    }

    // The sender is the local player in each call, so whether a hit counts depends on the player
    // bound to the record of sourceId. The id is cut down to one byte and must lie between 0 and
    // 255.
    void FromSource(EnvironmentObjectHealth& crate, float damage, int16_t sourceId) {
        crate.TryApplyDamageFromSourceNetwork(damage, static_cast<uint8_t>(sourceId), 0, 0, 0,
                                              {Net().LocalPlayer(), crate.View(), 0});
    }

    int broken = 0;
    int leftToOwner = 0;
};

TEST_F(Destructibles, HitsWearItDownAndTheLastBreaksItOnce) {
    EnvironmentObjectHealth& crate = Crate();
    EXPECT_TRUE(crate.TryApplyDamage(30, DamageSourceType::Default));
    EXPECT_FLOAT_EQ(crate.Health(), 70);
    EXPECT_EQ(broken, 0);

    // The overkill counts only as much as was left.
    EXPECT_TRUE(crate.TryApplyDamage(150, DamageSourceType::Default));
    // The first hit left 70, so 70 of the 150 is taken: health stops at 0, not at -80.
    EXPECT_FLOAT_EQ(crate.Health(), 0);
    EXPECT_FLOAT_EQ(crate.LatestDamage(), 70);
    EXPECT_TRUE(crate.IsDead());
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(leftToOwner, 1);

    EXPECT_FALSE(crate.TryApplyDamage(10, DamageSourceType::Default));
    crate.TryApplyDamageNetwork(10);
    EXPECT_EQ(broken, 1);
    EXPECT_FLOAT_EQ(crate.LatestDamage(), 70);
}

TEST_F(Destructibles, NegativeOrEndlessDamageIsDropped) {
    EnvironmentObjectHealth& crate = Crate();
    crate.TryApplyDamage(40, DamageSourceType::Default);
    // With record 3 driven by the sender, a sourced hit passes the sender check, and only the
    // amount can be the reason for dropping it.
    AddRecord(3, &Net().LocalPlayer());
    for (const float damage :
         {-25.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(damage);
        EXPECT_FALSE(crate.TryApplyDamage(damage, DamageSourceType::Default));
        crate.TryApplyDamageNetwork(damage);
        FromSource(crate, damage, 3);
        EXPECT_FLOAT_EQ(crate.Health(), 60);
    }
}

TEST_F(Destructibles, SourcedDamageCountsOnlyFromTheClientThatDrivesTheShooter) {
    EnvironmentObjectHealth& crate = Crate();
    AddRecord(3, &Net().LocalPlayer());
    AddRecord(4, nullptr);

    FromSource(crate, 25, 4);
    FromSource(crate, 25, 9);
    EXPECT_FLOAT_EQ(crate.Health(), 100) << "a sender that does not drive the shooter, or an unknown shooter";

    // A shooter whose character has gone counts as no shooter at all.
    FromSource(crate, 25, 3);
    EXPECT_FLOAT_EQ(crate.Health(), 75);
}

TEST_F(Destructibles, ComingBackRestoresFullHealth) {
    EnvironmentObjectHealth& crate = Crate();
    crate.TryApplyDamage(100, DamageSourceType::Default);
    ASSERT_TRUE(crate.IsDead());
    crate.Object().SetActive(false);
    crate.Object().SetActive(true);
    EXPECT_FLOAT_EQ(crate.Health(), 100);
    EXPECT_TRUE(crate.TryApplyDamage(10, DamageSourceType::Default));
}

TEST_F(Destructibles, TheMasterRemovesWhatBreaksByItself) {
    GameObject& level = InstantiateYaml(R"(
        children:
          Mediator: {NetworkView: {}, GameObjectRemovalMediator: {}}
          Pools: {ExtendedNetworkPool: {}}
          Crate: {NetworkView: {}, EnvironmentObjectHealth: {autoDestruct: true}})");
    const Ref<EnvironmentObjectHealth> crate = level.FindInDescendants<EnvironmentObjectHealth>();
    // Starts as true, so the final check also fails if the event never comes.
    bool wentQuietly = true;
    crate->OnPreDisableEvent.Add(this, [&](bool unloading) { wentQuietly = unloading; });
    crate->TryApplyDamage(100, DamageSourceType::Default);
    RunFrames(3);
    EXPECT_FALSE(crate);
    EXPECT_FALSE(wentQuietly);
}

} // namespace
} // namespace game
