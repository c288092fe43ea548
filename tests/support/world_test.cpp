#include "support/world_test.h"

namespace platform {

WorldTest::WorldTest()
    : m_listener([this](LogLevel level, std::string_view line) {
          if (level == LogLevel::Error)
              m_errors.emplace_back(line);
      }),
      m_world(std::make_unique<World>(m_clock)) {}

WorldTest::~WorldTest() {
    // The derived fixture is gone, so its handlers and coroutines must not run while the world goes.
    EndLife();
    DestroyWorld();
    EXPECT_THAT(m_errors, testing::IsEmpty()) << "The test logged errors that it did not take";
}

void WorldTest::RestartWorld() {
    m_world->Quit();
    DestroyWorld();
    m_world = std::make_unique<World>(m_clock);
}

void WorldTest::RunFrame(double seconds) {
    m_clock.Advance(seconds);
    m_world->RunFrame();
}

void WorldTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void WorldTest::RunSeconds(double seconds) {
    RunFrames(RoundToInt(seconds / k_frameSeconds));
}

} // namespace platform
