#include "game/ai/perception/bots_in_the_air.h"
#include "game/ai/perception/perception.h"

namespace game {
namespace {

/// One bot of a free-for-all looks at me and at two of the others, and chooses among us.
class BotChoice : public BotsInTheAir {
protected:
    void SetUp() override {
        Start("free_for_all");
        ASSERT_GE(m_bots.size(), 3u);
        // Held, since a bot on this floor, cut off from the level, would walk over its edge to get down.
        for (std::size_t index = 0; index < m_bots.size(); ++index)
            Hold(*m_bots[index], {static_cast<float>(index) * 3, 0, -40});
        Place(*m_bot, {});
        m_perception = std::make_unique<VisualPerception>(*m_bot, *m_bot->SightSensor(), Gameplay());
    }

    /// Frames of sensing and choosing, a scan on each, for that long.
    void Watch(double seconds) {
        for (double left = seconds; left > 1e-6; left -= k_frameSeconds) {
            RunFrame();
            m_bot->SightSensor()->EnemiesSensor()->Scan(false);
            m_perception->OnTick(static_cast<float>(k_frameSeconds));
        }
    }

    const ICharacterHandler* Chosen() const {
        VisualDetectedEntity* record = nullptr;
        if (!m_perception->TryGetDetectedEnemy(record))
            return nullptr;
        return dynamic_cast<EnemyDetectableEntity&>(*record->entity).CharacterHandler();
    }

    /// Keeps everyone where they are for the frames to come.
    void Hold(CharacterHandler& character, Vector3 offset) {
        m_held.push_back({&character, offset});
        Place(character, offset);
    }
    void RunFrame() {
        for (const auto& [character, offset] : m_held)
            Place(*character, offset);
        BotsInTheAir::RunFrame();
    }

    std::unique_ptr<VisualPerception> m_perception;
    std::vector<std::pair<CharacterHandler*, Vector3>> m_held;
};

TEST_F(BotChoice, KeepsItsTargetUntilAClearlyNearerOneHasWaitedOutTheHold) {
    Hold(*m_bot, {});
    Hold(*m_me, {0, 0, 10});
    // Nearer, but by less than the threshold of a squared metre and a half.
    Hold(*m_bots[1], {1, 0, 9.98f});
    Watch(0.2);
    const ICharacterHandler* first = Chosen();
    ASSERT_NE(first, nullptr);
    Watch(5);
    EXPECT_EQ(Chosen(), first);

    // A clearly nearer one takes over only once the held time, 2.5 s at least and 4.5 s at most, has run out.
    Hold(*m_bots[2], {-1, 0, 5});
    Watch(2.4);
    EXPECT_EQ(Chosen(), first);
    Watch(2.3);
    EXPECT_EQ(Chosen(), m_bots[2]);
}

TEST_F(BotChoice, ADeadTargetIsDroppedAtOnceAndTheNextOneChosenWithoutAHold) {
    Hold(*m_bot, {});
    Hold(*m_me, {0, 0, 5});
    Hold(*m_bots[1], {2, 0, 10});
    Watch(0.5);
    ASSERT_EQ(Chosen(), m_me);

    Kill(Local(), nullptr);
    m_perception->OnTick(0.01f);
    // Gone at once; when this tick is the bot's frame to search, the next one is already chosen in it.
    EXPECT_NE(Chosen(), m_me);
    // Else the next search comes within three frames.
    Watch(4 * k_frameSeconds);
    EXPECT_EQ(Chosen(), m_bots[1]);
}

TEST_F(BotChoice, TheEnemyFlagNeedsSteadySightAndRidesOutABriefGap) {
    Hold(*m_bot, {});
    Hold(*m_me, {0, 0, 10});
    GameObject& wall = Wall(5);
    RunFrame();
    Watch(0.5);
    EXPECT_FALSE(m_perception->DetectedEnemy());

    // Seen for 0.2 s only.
    wall.SetActive(false);
    Watch(0.2);
    wall.SetActive(true);
    Watch(0.1);
    EXPECT_FALSE(m_perception->DetectedEnemy());
    Watch(0.5);

    wall.SetActive(false);
    Watch(0.5);
    EXPECT_TRUE(m_perception->DetectedEnemy());
    wall.SetActive(true);
    Watch(0.05);
    wall.SetActive(false);
    Watch(0.05);
    EXPECT_TRUE(m_perception->DetectedEnemy());
    wall.SetActive(true);
    Watch(0.5);
    EXPECT_FALSE(m_perception->DetectedEnemy());
}

TEST_F(BotChoice, AfterAResetNothingIsChosenUntilTheNextScan) {
    Hold(*m_bot, {});
    Hold(*m_me, {0, 0, 10});
    Watch(0.5);
    ASSERT_NE(Chosen(), nullptr);
    ASSERT_TRUE(m_perception->DetectedEnemy());
    m_perception->Reset();
    m_perception->OnTick(0.01f);
    EXPECT_EQ(Chosen(), nullptr);
    EXPECT_TRUE(m_perception->DetectedEnemy());
    Watch(0.1);
    EXPECT_EQ(Chosen(), m_me);
}

TEST_F(BotChoice, EachTickTheChoiceTakesUpItsRecordAsTheLastScanAndMeasureLeftIt) {
    Hold(*m_bot, {});
    Hold(*m_me, {0, 0, 12});
    Watch(0.5);
    ASSERT_EQ(Chosen(), m_me);
    VisualEntitySensor& sensor = *m_bot->SightSensor()->EnemiesSensor();
    const auto tick = [&](float ahead) {
        const auto& records = sensor.DetectedEntities();
        const auto record = std::ranges::find_if(records, [&](const auto& found) {
            return dynamic_cast<EnemyDetectableEntity&>(*found->entity).CharacterHandler() == m_me;
        });
        ASSERT_NE(record, records.end()) << ahead;
        const float distance = (*record)->sqrDistance;
        const float partDistance = (*record)->GetBestVisiblePart()->sqrDistance;
        m_perception->OnTick(static_cast<float>(k_frameSeconds));
        VisualDetectedEntity* choice = nullptr;
        ASSERT_TRUE(m_perception->TryGetDetectedEnemy(choice)) << ahead;
        EXPECT_EQ(choice->sqrDistance, distance) << ahead;
        EXPECT_EQ(choice->GetBestVisiblePart()->sqrDistance, partDistance) << ahead;
        EXPECT_LT(choice->sqrDistance, Square(ahead + 1)) << ahead;
    };
    for (const float ahead : {8.0f, 8.0f, 4.0f}) {
        std::ranges::find(m_held, m_me, [](const auto& held) { return held.first; })->second = {0, 0, ahead};
        RunFrame();
        // A scan before every other tick; each of three ticks is the bot's frame to measure its finds.
        for (int step = 0; step < 6; ++step) {
            if (step % 2 == 0)
                sensor.Scan(false);
            tick(ahead);
        }
    }
}

TEST_F(BotChoice, SensingAndChoosingAllocateNothingOnceWarm) {
    Hold(*m_bot, {});
    Hold(*m_me, {0, 0, 10});
    Hold(*m_bots[1], {2, 0, 10});
    Watch(0.5);
    const auto allocations = CountAllocations([&] {
        for (int frame = 0; frame < 6; ++frame) {
            m_bot->SightSensor()->ScanNonRoutine(false);
            m_perception->OnTick(static_cast<float>(k_frameSeconds));
        }
    });
    EXPECT_EQ(allocations, 0u);
}

} // namespace
} // namespace game
