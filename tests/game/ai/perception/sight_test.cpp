/*
 * Checks what a bot's sight sensor finds: what hides a target, where the cone and the range end,
 * who counts as an enemy, and how scans are spread over frames. Most tests place the characters,
 * scan directly and then read the sensor's records, which change only with a scan, so each new
 * position needs a new one. Where a frame has to run after the scene changes, the characters are
 * placed again before the scan. The last test needs no match and checks only the sort that the
 * scans use.
 */
#include <numeric>

#include "game/ai/perception/bots_in_the_air.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/built_pieces.h"

namespace game {
namespace {

/// A duel against one bot.
class BotSight : public BotsInTheAir {
protected:
    void SetUp() override { Start("duel"); }

    VisualEntitySensor& EnemySensor() const { return *m_bot->SightSensor()->EnemiesSensor(); }
    // Scans anew on each call, so the count belongs to the present positions, except where the
    // sensor is idle and keeps its old records.
    int SeenEnemies() {
        EnemySensor().Scan(false);
        return static_cast<int>(EnemySensor().DetectedEntities().size());
    }
};

TEST_F(BotSight, SeesAnEnemyAheadButNotThroughAWall) {
    Stand(10);
    ASSERT_EQ(SeenEnemies(), 1);
    const VisualDetectedEntity& seen = *EnemySensor().DetectedEntities().front();
    EXPECT_EQ(dynamic_cast<EnemyDetectableEntity&>(*seen.entity).CharacterHandler(), m_me);
    EXPECT_TRUE(seen.isVisibleForEye);
    ASSERT_NE(seen.GetBestVisiblePart(), nullptr);
    EXPECT_TRUE(seen.GetBestVisiblePart()->isVisible);
    // The recorded distance runs from the bot's root, not from its eye, to the best visible part.
    EXPECT_NEAR(seen.sqrDistance, SqrDistance(m_bot->Root().Position(), seen.GetBestVisiblePart()->point->Position()),
                0.01f);

    Wall(5);
    RunFrames(1);
    // Placed again after the frame, so that movement during it cannot be the reason for losing
    // sight.
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 0);
}

TEST_F(BotSight, ABuiltWallHidesWhatStandsBehindItButNotItself) {
    using namespace HashtableKeys;
    // Its solid stands 2 m before its root, across the line between us.
    const NetworkTable table{{k_BuildingSystem_RotationChild, Quaternion::Identity()},
                             {k_BuildingSystem_PlacedOnEnvironment, true},
                             {k_BuildingSystem_InstantiateServerTime, Net().ServerTime()},
                             {k_BuildingSystem_SenderNetworkViewId, Local().networkView->Id()}};
    GameObject* wall = Net().Instantiate("PlacedWall", k_spot + Vector3{0, 0, 7}, {}, NetworkArray{table});
    ASSERT_NE(wall, nullptr);
    RunFrames(2);
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 0);
    VisualEntitySensor& pieces = *m_bot->SightSensor()->BuildingModulesSensor();
    pieces.Scan(false);
    ASSERT_EQ(pieces.DetectedEntities().size(), 1u);
    // The record holds the piece's marker, so the two are matched by the place handle found on the
    // marker's object.
    EXPECT_EQ(pieces.DetectedEntities().front()->entity->Object().Find<PlaceInstantiatedHandle>(),
              wall->Find<PlaceInstantiatedHandle>());
}

TEST_F(BotSight, AWallOfAnotherLayerOrATriggerHidesNothing) {
    GameObject& wall = Wall(5, {6, 6, 0.3f}, "Pickup");
    RunFrames(1);
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 1);
    // Off the Pickup layer now, so being a trigger is the only thing left here that can let the
    // sight through.
    wall.SetLayer(LayerNamed("Default"));
    wall.Require<BoxCollider>().SetTrigger(true);
    RunFrames(1);
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 1);
}

TEST_F(BotSight, AHiddenChestStillShowsTheHeadOverALowWall) {
    // A metre before me, its top between the sight lines to my chest and to my head.
    GameObject& wall = GameObject::Create("Wall");
    // The box is centred on its position, so its top is at 0.135 + 2.27 / 2 = 1.27 m above the
    // spot's height.
    wall.SetPosition(k_spot + Vector3{0, 0.135f, 9});
    wall.Add<BoxCollider>().SetSize({6, 2.27f, 0.1f});
    RunFrames(1);
    Stand(10);
    ASSERT_EQ(SeenEnemies(), 1);
    const VisualDetectedEntity& seen = *EnemySensor().DetectedEntities().front();
    ASSERT_GE(seen.VisibleParts.size(), 2u);
    // The chest is the first part and stays in the record though hidden, so a reader must check
    // isVisible and not take the first entry as seen.
    EXPECT_FALSE(seen.VisibleParts[0]->isVisible);
    EXPECT_EQ(std::ranges::count_if(seen.VisibleParts, [](const auto& part) { return part->isVisible; }), 1);
    EXPECT_EQ(seen.GetBestVisiblePart()->point.Get(), &m_me->HeadBone());
}

TEST_F(BotSight, TheConeEndsAtHalfItsWidthAndTheRangeAtTheViewDistance) {
    const SightSensorSettings& settings = m_bot->SightSensor()->Settings();
    const Transform& eye = m_bot->SightSensor()->Anchor();
    // Puts my chest at that angle off the eye's forward, level with the eye.
    const auto standAt = [&](float degrees, float distance) {
        // Gives me a known pose first, from which the offset between root and chest is measured.
        // Teleport moves the root, so taking that offset away puts the chest itself on the wanted
        // line.
        Stand(0);
        const Vector3 chestOffset =
            m_me->Object().Find<EnemyDetectableEntity>()->GetTransform().Position() - m_me->Root().Position();
        const Vector3 direction = Quaternion::Euler(0, degrees, 0) * Vector3::Forward();
        m_me->Teleport(eye.Position() + direction * distance - chestOffset, {});
    };
    // The setting is the full width, so each side gets half. At 10 m, 0.01 degrees is under 2 mm,
    // which is why the chest has to be placed exactly; the degree beyond the edge is about 17 cm.
    const float half = settings.HorizontalAngle() / 2;
    standAt(half - 0.01f, 10);
    EXPECT_EQ(SeenEnemies(), 1);
    standAt(-(half - 0.01f), 10);
    EXPECT_EQ(SeenEnemies(), 1);
    standAt(half + 1, 10);
    EXPECT_EQ(SeenEnemies(), 0);
    standAt(180, 10);
    EXPECT_EQ(SeenEnemies(), 0);

    Stand(settings.ViewDistance() - 1);
    EXPECT_EQ(SeenEnemies(), 1);
    Stand(settings.ViewDistance() + 2);
    EXPECT_EQ(SeenEnemies(), 0);
}

// The range is measured to the chest: below the bot, my chest is nearer it than my feet.
TEST_F(BotSight, AChestInRangeIsSeenThoughTheFeetStandBeyondIt) {
    const float range = m_bot->SightSensor()->Settings().ViewDistance();
    const float below = 4;
    // Solves the right triangle for the level distance, so that my root ends up 0.1 m beyond the
    // range. For a range of 50 that is sqrt(50.1² - 4²), about 49.94 m ahead and 4 m down. The two
    // assertions below make sure the feet are out of range and the chest within it.
    Stand(std::sqrt(Square(range + 0.1f) - Square(below)), 0, -below);
    const Transform& chest = m_me->Object().Find<EnemyDetectableEntity>()->GetTransform();
    ASSERT_GT(Distance(m_me->Root().Position(), m_bot->Root().Position()), range);
    ASSERT_LT(Distance(chest.Position(), m_bot->Root().Position()), range);
    EXPECT_EQ(SeenEnemies(), 1);
}

TEST_F(BotSight, ADeadEnemyIsNotSeenAndAnIdleSensorKeepsItsLastFinds) {
    Stand(10);
    ASSERT_EQ(SeenEnemies(), 1);
    // A character that no bot drives scans nothing, and keeps what it saw.
    m_me->Teleport(k_spot + Vector3{40, 0, 10}, {});
    m_bot->SetBotMode(BotMode::Off);
    EXPECT_EQ(SeenEnemies(), 1);
    m_bot->SetBotMode(BotMode::Dynamic);
    EXPECT_EQ(SeenEnemies(), 0);

    Kill(Local(), m_bot->CharacterData());
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 0);
}

TEST_F(BotSight, ScansAllocateNothingOnceWarm) {
    Stand(10);
    // Two scans beforehand let the buffers grow to their working size, so that the count covers
    // only repeated scans.
    m_bot->SightSensor()->ScanNonRoutine(false);
    m_bot->SightSensor()->ScanNonRoutine(false);
    const int allocations = CountAllocations([&] {
        for (int scan = 0; scan < 5; ++scan)
            m_bot->SightSensor()->ScanNonRoutine(false);
    });
    EXPECT_EQ(allocations, 0);
    // Shows that the counted scans had a target to record and did not stay free of allocations by
    // finding nothing.
    EXPECT_EQ(EnemySensor().DetectedEntities().size(), 1u);
}

TEST_F(BotSight, ARoutineScanSpreadsTheKindsOverThreeFrames) {
    Stand(10);
    // Clears earlier finds, so the record checked below must come from the routine's first step,
    // which runs inside Start before any frame passes.
    m_bot->SightSensor()->OnReset();
    const SequenceHandle scan = m_bot->SightSensor()->Start(m_bot->SightSensor()->ScanRoutine(false));
    // The enemies are scanned at once, the rest over the next two frames.
    EXPECT_EQ(EnemySensor().DetectedEntities().size(), 1u);
    EXPECT_TRUE(scan.IsRunning());
    RunFrames(1);
    EXPECT_TRUE(scan.IsRunning());
    RunFrames(1);
    EXPECT_FALSE(scan.IsRunning());
}

class SkydiveSight : public BotsInTheAir {
protected:
    void SetUp() override { Start("battle_royale"); }
};

TEST_F(SkydiveSight, ABotThatHasNotLandedFromItsDiveSeesNothingYet) {
    // The test means something only while the dive is unfinished, so it stops here if the mode
    // starts with the bot landed.
    ASSERT_FALSE(m_bot->Skydiving().SkydiveCompleted());
    Stand(10);
    m_bot->SightSensor()->ScanNonRoutine(false);
    EXPECT_TRUE(m_bot->SightSensor()->EnemiesSensor()->DetectedEntities().empty());
}

class TeamSight : public BotsInTheAir {
protected:
    void SetUp() override { Start("team_deathmatch"); }
};

TEST_F(TeamSight, ABotSeesEnemiesButNotItsOwnTeam) {
    const auto mate = std::ranges::find_if(m_bots, [&](CharacterHandler* bot) { return bot->Team() == m_me->Team(); });
    const auto enemy = std::ranges::find_if(m_bots, [&](CharacterHandler* bot) { return bot->Team() != m_me->Team(); });
    ASSERT_NE(mate, m_bots.end());
    ASSERT_NE(enemy, m_bots.end());
    // Everyone else well out of sight behind both.
    for (CharacterHandler* bot : m_bots)
        Place(*bot, {0, 0, -30});
    // These three are placed after the loop and so override its position for mate and enemy. The
    // enemy stands 4 m before me. The mate's line to me passes x = -0.8 at the enemy's depth, 1.3
    // m to the side of him, so the enemy does not stand in the way and team alone decides.
    Place(**mate, {-2, 0, 0});
    Place(**enemy, {0.5f, 0, 6});
    Place(*m_me, {0, 0, 10});
    for (CharacterHandler* seer : {*mate, *enemy})
        seer->SightSensor()->EnemiesSensor()->Scan(false);
    // Looks for the character behind each record, since one sensor may hold several finds.
    const auto sees = [](CharacterHandler& seer, const CharacterHandler& seen) {
        return std::ranges::any_of(seer.SightSensor()->EnemiesSensor()->DetectedEntities(), [&](const auto& record) {
            return dynamic_cast<EnemyDetectableEntity&>(*record->entity).CharacterHandler() == &seen;
        });
    };
    EXPECT_FALSE(sees(**mate, *m_me));
    EXPECT_TRUE(sees(**enemy, *m_me));
    EXPECT_TRUE(sees(**mate, **enemy));
}

// The lists are shared and each scan sorts them from the order that the last one left: the order of two things of equal
// keys must stay as it was.
TEST(SightOrder, SortsAscendingAndKeepsTheOrderOfEqualKeys) {
    // The cases cover empty, single, all equal, sorted and reversed keys. For the long one, the
    // items must come out as 5, 7, 1, 3, 2, 6, 0, 4: equal keys keep their lower index first.
    const std::vector<std::vector<float>> cases{{},           {1},         {2, 1}, {1, 1, 1}, {3, 1, 2, 1, 3, 0, 2, 0},
                                                {0, 1, 2, 3}, {3, 2, 1, 0}};
    for (const std::vector<float>& keys : cases) {
        std::vector<int> items(keys.size());
        std::iota(items.begin(), items.end(), 0);
        std::vector<int> expected = items;
        std::ranges::stable_sort(expected, {}, [&](int item) { return keys[static_cast<std::size_t>(item)]; });
        // The sort moves keys and items together, so it gets a copy; the original keys are still
        // needed for the messages.
        std::vector<float> sortedKeys = keys;
        VisualEntitySensor::InsertionSort(items, sortedKeys);
        EXPECT_EQ(items, expected) << ::testing::PrintToString(keys);
        EXPECT_TRUE(std::ranges::is_sorted(sortedKeys)) << ::testing::PrintToString(keys);
    }
}

} // namespace
} // namespace game
