/*
 * Plays out a firearm fight, a melee chase, a crouch that outlives its fight and a search for
 * cover inside a running team deathmatch. The fixture sends every other character to a far spot
 * and gives one bot to a BotDriver. The fighting tests teleport the bot and its enemy, start a
 * combat mode through the driver and run frames until the distance or the input snapshot shows the
 * effect. The cover test starts no combat mode and asks CoverManager directly.
 */
#include "game/ai/combat/cover.h"
#include "game/ai/support/bot_driver.h"
#include "game/match/match_flow.h"
#include "game/world/zone/blue_zone_area.h"

namespace game {
namespace {

/// Two characters of a running team deathmatch on a side of their own: a bot whose movement the test's managers drive,
/// and an enemy that stands where it is put.
class CombatInMatchTest : public MatchFlow {
protected:
    // Play comes first, since both bodies are taken from the characters of the running match.
    CombatInMatchTest() {
        Play("team_deathmatch");
        m_bot = &Body(*Enemies()[0]);
        m_enemy = &Me();
        m_driver = std::make_unique<BotDriver>(*m_bot);
        for (CharacterData* other : Gameplay().CharactersData())
            if (other->characterHandler.Get() != m_bot && other->characterHandler.Get() != m_enemy)
                Body(*other).Teleport({0, 40, 60}, {});
        RunFrames(2);
    }

    CharacterHandler& Me() { return Body(Local()); }
    float DistanceToEnemy() const { return Distance(m_bot->Root().Position(), m_enemy->Root().Position()); }

    // Two frames run after the teleport, so a bot whose combat mode is active may already have
    // moved a little when this returns.
    void Place(CharacterHandler& character, Vector3 position) {
        character.Teleport(position, {});
        RunFrames(2);
    }

    CharacterHandler* m_bot = nullptr;
    CharacterHandler* m_enemy = nullptr;
    std::unique_ptr<BotDriver> m_driver;
};

TEST_F(CombatInMatchTest, AFirearmBotFarFromItsEnemyClosesToAboutFifteenMetresThenMovesAroundIt) {
    Place(*m_bot, {0, 0, -22});
    Place(*m_enemy, {0, 0, 12});
    // The places are 12 - (-22) = 34 m apart, which leaves 4 m to spare for any shift while the
    // frames run.
    ASSERT_GT(DistanceToEnemy(), 30);
    CombatMovementManager& combat = m_driver->Combat();
    combat.SetCombatMode(&m_enemy->Root(), false, false, false);
    EXPECT_TRUE(combat.IsActive());
    EXPECT_TRUE(m_bot->InputManager().BotSnapshot().sprint);
    ASSERT_TRUE(RunUntil([&] { return DistanceToEnemy() < 20; }, 15));
    // Within 20 m it moves around the enemy, and never walks up to it; once warm, none of it allocates.
    RunSeconds(1);
    // The level's zone registry is made at its first question, once for the world.
    BlueZoneArea::Exists();
    // Cleared only after the warm-up second and the registry question, so the zero expected below
    // covers these five seconds alone.
    m_driver->allocations = 0;
    RunSeconds(5);
    EXPECT_GT(DistanceToEnemy(), 3);
    EXPECT_EQ(m_driver->allocations, 0u);

    // No frame runs between this call and the two reads, so Deactivate itself has to clear the
    // sprint input.
    combat.Deactivate();
    EXPECT_FALSE(combat.IsActive());
    EXPECT_FALSE(m_bot->InputManager().BotSnapshot().sprint);
}

TEST_F(CombatInMatchTest, AMeleeBotRunsRightUpToItsEnemy) {
    Place(*m_bot, {0, 0, -10});
    Place(*m_enemy, {4, 0, 2});
    // Only the last flag differs from the firearm test. The bot starts about 12.6 m away (4 m
    // across, 12 m along) and now has to come under 1.9 m.
    m_driver->Combat().SetCombatMode(&m_enemy->Root(), false, false, true);
    ASSERT_TRUE(RunUntil([&] { return DistanceToEnemy() < 1.9f; }, 10));

    // The enemy steps away; the bot follows it.
    Place(*m_enemy, {-6, 0, 2});
    // The enemy has moved 10 m along x and no new mode was set, so the running one has to keep
    // reading the enemy's current position.
    EXPECT_TRUE(RunUntil([&] { return DistanceToEnemy() < 1.9f; }, 10));
}

TEST_F(CombatInMatchTest, ACrouchOutlastsTheFightBySevenSeconds) {
    CombatMovementManager& combat = m_driver->Combat();
    combat.SetCombatMode(&m_enemy->Root(), false, true, false);
    m_bot->InputManager().BotSnapshot().crouch = true;
    combat.Deactivate();
    // The reads at 6.8 s and 6.8 + 0.4 = 7.2 s lie 0.2 s on either side of the seven seconds.
    RunSeconds(6.8);
    EXPECT_TRUE(m_bot->InputManager().BotSnapshot().crouch);
    RunSeconds(0.4);
    EXPECT_FALSE(m_bot->InputManager().BotSnapshot().crouch);
}

TEST_F(CombatInMatchTest, ABotTakesCoverInTheNearestAreaThatNoLiveEnemyHolds) {
    const auto areas = CoverManager::Instance()->Areas();
    ASSERT_GE(areas.size(), 2u);
    // A fifth of the way along, area 0 is nearer than area 1, but a third area may be nearer than
    // both, so the expected order is worked out below.
    Place(*m_bot, Lerp(areas[0]->Position(), areas[1]->Position(), 0.2f));
    // A list of the test's own, so that the expectation does not rest on the order the manager
    // keeps.
    std::vector<Ref<CoverArea>> byDistance(areas.begin(), areas.end());
    std::ranges::sort(byDistance, {}, [&](const Ref<CoverArea>& area) {
        return SqrDistance(area->Position(), m_bot->Root().Position());
    });
    const CoverArea& nearest = *byDistance[0];
    const CoverArea& next = *byDistance[1];

    Vector3 safe;
    ASSERT_TRUE(CoverManager::TryGetNearestSafeAreaPositionForCharacter(m_bot, safe));
    EXPECT_EQ(safe, nearest.Position());
    EXPECT_EQ(CoverManager::Instance()->Areas().front().Get(), &nearest) << "the list stays sorted";

    // The bot stays where it is, so only the enemy's presence can change the answer.
    Place(*m_enemy, nearest.Position());
    ASSERT_FALSE(nearest.IsSafeAreaForCharacter(m_bot));
    EXPECT_TRUE(nearest.IsSafeAreaForCharacter(m_enemy)) << "one is safe from oneself";
    ASSERT_TRUE(CoverManager::TryGetNearestSafeAreaPositionForCharacter(m_bot, safe));
    EXPECT_EQ(safe, next.Position());

    Kill(Local(), nullptr);
    RunFrames(2);
    ASSERT_TRUE(CoverManager::TryGetNearestSafeAreaPositionForCharacter(m_bot, safe));
    EXPECT_EQ(safe, nearest.Position()) << "the dead are no threat";
    // About 1.4 m off the middle and half a metre up still counts as inside, while halfway between
    // the two areas does not.
    EXPECT_TRUE(CoverManager::PositionInsideOnSafeArea(nearest.Position() + Vector3{1, 0.5f, 1}));
    EXPECT_FALSE(CoverManager::PositionInsideOnSafeArea(Lerp(nearest.Position(), next.Position(), 0.5f)));
}

} // namespace
} // namespace game
