#include "game/ai/perception/sight_sensor.h"
#include "game/match/match_flow.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

/// A duel against one bot, moved high above the level so that only what a test builds stands between the two.
class BotSight : public MatchFlow {
protected:
    static constexpr Vector3 k_spot{0, 120, 0};

    void SetUp() override {
        Play("duel");
        m_bot = &Body(*Enemies().at(0));
        m_me = &Body(Local());
        ASSERT_TRUE(m_bot->IsLocalActor() && m_bot->IsDynamicBot());
        ASSERT_NE(m_bot->SightSensor(), nullptr);
        RunFrames(2);
    }

    /// The bot at the spot looking along +z, and me that far ahead, that far to the side and that much higher.
    void Stand(float ahead, float aside = 0, float above = 0) {
        m_bot->Teleport(k_spot, {});
        m_me->Teleport(k_spot + Vector3{aside, above, ahead}, {});
    }

    /// A wall across the line from the bot's eye to my chest, halfway along.
    GameObject& Wall(float ahead, Vector3 size = {6, 6, 0.3f}, std::string_view layer = "Default") {
        GameObject& wall = GameObject::Create("Wall");
        wall.SetLayer(LayerNamed(layer));
        wall.SetPosition(k_spot + Vector3{0, 1.4f, ahead});
        wall.Add<BoxCollider>().SetSize(size);
        return wall;
    }

    VisualEntitySensor& EnemySensor() const { return *m_bot->SightSensor()->EnemiesSensor(); }
    int SeenEnemies() {
        EnemySensor().Scan(false);
        return static_cast<int>(EnemySensor().DetectedEntities().size());
    }

    CharacterHandler* m_bot = nullptr;
    CharacterHandler* m_me = nullptr;
};

TEST_F(BotSight, SeesAnEnemyAheadButNotThroughAWall) {
    Stand(10);
    ASSERT_EQ(SeenEnemies(), 1);
    const VisualDetectedEntity& seen = *EnemySensor().DetectedEntities().front();
    EXPECT_EQ(dynamic_cast<EnemyDetectableEntity&>(*seen.entity).CharacterHandler(), m_me);
    EXPECT_TRUE(seen.isVisibleForEye);
    ASSERT_NE(seen.GetBestVisiblePart(), nullptr);
    EXPECT_TRUE(seen.GetBestVisiblePart()->isVisible);
    EXPECT_NEAR(seen.sqrDistance, SqrDistance(m_bot->Root().Position(), seen.GetBestVisiblePart()->point->Position()),
                0.01f);

    Wall(5);
    RunFrames(1);
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 0);
}

TEST_F(BotSight, AWallOfAnotherLayerOrATriggerHidesNothing) {
    GameObject& wall = Wall(5, {6, 6, 0.3f}, "Pickup");
    RunFrames(1);
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 1);
    wall.SetLayer(LayerNamed("Default"));
    wall.Require<BoxCollider>().SetTrigger(true);
    RunFrames(1);
    Stand(10);
    EXPECT_EQ(SeenEnemies(), 1);
}

TEST_F(BotSight, AHiddenChestStillShowsTheHeadOverALowWall) {
    // A metre before me, its top between the sight lines to my chest and to my head.
    GameObject& wall = GameObject::Create("Wall");
    wall.SetPosition(k_spot + Vector3{0, 0.135f, 9});
    wall.Add<BoxCollider>().SetSize({6, 2.27f, 0.1f});
    RunFrames(1);
    Stand(10);
    ASSERT_EQ(SeenEnemies(), 1);
    const VisualDetectedEntity& seen = *EnemySensor().DetectedEntities().front();
    ASSERT_GE(seen.VisibleParts.size(), 2u);
    EXPECT_FALSE(seen.VisibleParts[0]->isVisible);
    EXPECT_EQ(std::ranges::count_if(seen.VisibleParts, [](const auto& part) { return part->isVisible; }), 1);
    EXPECT_EQ(seen.GetBestVisiblePart()->point.Get(), &m_me->HeadBone());
}

TEST_F(BotSight, TheConeEndsAtHalfItsWidthAndTheRangeAtTheViewDistance) {
    const SightSensorSettings& settings = m_bot->SightSensor()->Settings();
    const Transform& eye = m_bot->SightSensor()->Anchor();
    // Puts my chest at that angle off the eye's forward, level with the eye.
    const auto standAt = [&](float degrees, float distance) {
        Stand(0);
        const Vector3 chestOffset = m_me->Object().Find<EnemyDetectableEntity>()->GetTransform().Position() -
                                    m_me->Root().Position();
        const Vector3 direction = Quaternion::Euler(0, degrees, 0) * Vector3::Forward();
        m_me->Teleport(eye.Position() + direction * distance - chestOffset, {});
    };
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
    m_bot->SightSensor()->ScanNonRoutine(false);
    m_bot->SightSensor()->ScanNonRoutine(false);
    const int allocations = CountAllocations([&] {
        for (int scan = 0; scan < 5; ++scan)
            m_bot->SightSensor()->ScanNonRoutine(false);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(EnemySensor().DetectedEntities().size(), 1u);
}

TEST_F(BotSight, ARoutineScanSpreadsTheKindsOverThreeFrames) {
    Stand(10);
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

} // namespace
} // namespace game
