#include "game/ai/perception/bots_in_the_air.h"

namespace game {
namespace {

/// Bots of a free-for-all, all in a row before me, so that each of their scans sees me.
class SensingBudget : public BotsInTheAir {
protected:
    void SetUp() override {
        Start("free_for_all");
        ASSERT_GE(m_bots.size(), 3u);
    }

    void Line() {
        Place(*m_me, {0, 0, 20});
        for (std::size_t index = 0; index < m_bots.size(); ++index)
            Place(*m_bots[index], {static_cast<float>(index) * 1.5f - 4, 0, 0});
    }

    /// The time of the bot's latest enemy scan that saw me, or none.
    static std::optional<float> LatestScan(const CharacterHandler& bot) {
        const auto& seen = bot.SightSensor()->EnemiesSensor()->DetectedEntities();
        if (seen.empty())
            return std::nullopt;
        return seen.front()->timeDetected;
    }
};

TEST_F(SensingBudget, OneBotSensesAFrameAndEachAtMostEveryFifthOfASecond) {
    std::map<const CharacterHandler*, std::vector<float>> scans;
    std::map<const CharacterHandler*, std::optional<float>> latest;
    int frames = 0;
    for (; frames < 240; ++frames) {
        Line();
        RunFrame();
        int scannedThisFrame = 0;
        for (const CharacterHandler* bot : m_bots) {
            const std::optional<float> time = LatestScan(*bot);
            if (time && time != latest[bot]) {
                ++scannedThisFrame;
                scans[bot].push_back(*time);
            }
            latest[bot] = time;
        }
        EXPECT_LE(scannedThisFrame, 1) << "frame " << frames;
    }
    for (const CharacterHandler* bot : m_bots) {
        ASSERT_GE(scans[bot].size(), 2u) << "every bot gets its turns";
        for (std::size_t index = 1; index < scans[bot].size(); ++index)
            EXPECT_GE(scans[bot][index] - scans[bot][index - 1], 0.2f - 1e-4f);
    }
}

} // namespace
} // namespace game
