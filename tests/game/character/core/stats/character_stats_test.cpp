/*
 * Exercises the armour and health arithmetic of one character through damage, healing, added
 * armour, death and revival. The tests bind starting values, then read back the two pools, the
 * returned success flags and the events raised. Damage goes to armour before health, and after
 * death damage, healing and armour are refused until a revival.
 */
#include "game/character/core/api/character_configs.h"
#include "game/match/match_flow.h"

namespace game {
namespace {

/// The player's own character on the practice range, with armour and health set per case.
class StatsTest : public MatchFlow {
protected:
    StatsTest() {
        Play("practice");
        RunSeconds(0.5);
    }

    static CharacterStats& Mine() { return Body(Local()).Stats(); }

    // Binding again also brings a character killed by an earlier case back to life, which the
    // table of damage cases counts on.
    void Start(float armor, float health) {
        m_limits.initialArmor = static_cast<int>(armor);
        m_limits.initialHealth = static_cast<int>(health);
        Mine().Bind(m_limits);
    }

    static bool Hit(float damage, ICharacterHandler* source = nullptr) {
        return Mine().TryApplyDamage(damage, source, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                     DamageSourceType::Default);
    }

    CharacterStatsConfig m_limits;
};

struct DamageCase {
    float armor, health, hit;
    float armorAfter, healthAfter;
    bool dies;
};

TEST_F(StatsTest, AHitEmptiesArmourFirstAndAPoolLeftBelowTwoIsLostWithIt) {
    // For example, 150 against 100 and 100 uses up the armour and takes 50 from health. A hit of
    // 14 against 5 and 10 leaves one point of health, which is below two, so the character dies.
    const DamageCase cases[] = {
        {100, 100, 150, 0, 50, false},
        {0, 30, 80, 0, 0, true},
        {0, 10, 9, 0, 0, true},
        // What the armour gives up is what the hit took: its last point goes with it, and health keeps all.
        {10, 100, 9, 0, 100, false},
        {10, 100, 8, 2, 100, false},
        {10, 100, 15, 0, 95, false},
        {5, 10, 14, 0, 0, true},
    };
    for (const DamageCase& hit : cases) {
        Start(hit.armor, hit.health);
        std::vector<float> lost;
        Mine().OnDamageEvent.Add(this, [&](float damage) { lost.push_back(damage); });
        int deaths = 0;
        Mine().OnDeathInfoEvent.Add(this, [&] { ++deaths; });
        EXPECT_TRUE(Hit(hit.hit));
        EXPECT_EQ(Mine().Armor(), hit.armorAfter) << hit.armor << "/" << hit.health << " hit by " << hit.hit;
        EXPECT_EQ(Mine().Health(), hit.healthAfter) << hit.armor << "/" << hit.health << " hit by " << hit.hit;
        EXPECT_EQ(Mine().IsDead(), hit.dies);
        EXPECT_EQ(deaths, hit.dies ? 1 : 0);
        // The event is raised once and reports the hit, capped at what the pools held: 80 against
        // 30 reports 30, and 9 against 10 armour reports 9 although the last point is lost as
        // well.
        EXPECT_THAT(lost, testing::ElementsAre(std::min(hit.hit, hit.armor + hit.health)));
        // The handlers refer to variables of this round, so they must go before the next one
        // starts.
        Mine().OnDamageEvent.RemoveAll(this);
        Mine().OnDeathInfoEvent.RemoveAll(this);
    }
}

TEST_F(StatsTest, AmountsThatAreNotFiniteAndPositiveChangeNothing) {
    constexpr float k_nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float k_infinity = std::numeric_limits<float>::infinity();
    // NaN is neither above nor below zero, so a lone check for amounts at or below zero would let
    // it through.
    for (const float amount : {0.0f, -20.0f, k_nan, k_infinity, -k_infinity}) {
        Start(50, 50);
        EXPECT_FALSE(Hit(amount)) << amount;
        EXPECT_FALSE(Mine().TryAddHealth(amount, true, true)) << amount;
        EXPECT_FALSE(Mine().TryAddArmor(amount, true, true)) << amount;
        EXPECT_EQ(Mine().Health(), 50);
        EXPECT_EQ(Mine().Armor(), 50);
    }
}

TEST_F(StatsTest, HealingAndArmourComeBackThroughTheMessageAndStopAtTheLimit) {
    Start(100, 90);
    EXPECT_TRUE(Mine().TryAddHealth(30, false, true));
    EXPECT_EQ(Mine().Health(), 100);

    int notices = 0;
    Mine().OnHealthIsFullNotificationMessageRequestedEvent.Add(this, [&] { ++notices; });
    EXPECT_FALSE(Mine().TryAddHealth(30, false, true));
    // Only the last flag differs from the call above, and it decides whether a notice is raised:
    // two refusals, one notice.
    EXPECT_FALSE(Mine().TryAddHealth(30, false, false));
    EXPECT_EQ(notices, 1);

    Start(80, 100);
    int armourNotices = 0;
    Mine().OnArmorIsFullNotificationMessageRequestedEvent.Add(this, [&] { ++armourNotices; });
    EXPECT_TRUE(Mine().TryAddArmor(30, false, true));
    EXPECT_EQ(Mine().Armor(), 100);
    EXPECT_FALSE(Mine().TryAddArmor(30, false, true));
    EXPECT_EQ(armourNotices, 1);
    EXPECT_EQ(Mine().Health(), 100);

    Hit(500);
    EXPECT_FALSE(Mine().TryAddHealth(30, true, true)) << "the dead are not healed";
    EXPECT_FALSE(Mine().TryAddArmor(30, true, true));
}

TEST_F(StatsTest, AReviveRestoresHealthAndArmourOnlyWhenAsked) {
    Start(40, 60);
    // The armour takes 40 and health the other 5, leaving 55, so the 60 after the revival is a
    // refill and not a leftover.
    Hit(45);
    ASSERT_EQ(Mine().Armor(), 0);
    Hit(100);
    ASSERT_TRUE(Mine().IsDead());
    EXPECT_FALSE(Hit(10)) << "the dead take no damage";

    int revives = 0;
    Mine().OnReviveEvent.Add(this, [&] { ++revives; });
    EXPECT_TRUE(Mine().TryRevive(false, false));
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(Mine().IsDead());
    EXPECT_EQ(Mine().Health(), 60);
    EXPECT_EQ(Mine().Armor(), 0);
    Mine().TryRevive(true, true);
    EXPECT_EQ(Mine().Armor(), 40);
}

} // namespace
} // namespace game
