#pragma once

#include <gmock/gmock.h>

#include "platform/scene/coroutines/task.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "tools/allocations/allocation_counter.h"

namespace platform {

using tools::CountAllocations;

/// A fresh world on a stepped clock. A logged error fails the test unless the test takes it.
class WorldTest : public testing::Test, public Tracked {
protected:
    static constexpr double k_frameSeconds = 1.0 / 60;

    WorldTest();
    ~WorldTest() override;

    World& GetWorld() { return *m_world; }
    Registry& Types() { return m_world->Types(); }
    Assets& GetAssets() { return m_world->GetAssets(); }
    SteppedClock& GetClock() { return m_clock; }
    /// Quits the world and makes a new one on the same clock, as a restart of the program would.
    void RestartWorld();
    /// For a fixture whose members must outlive the world.
    void DestroyWorld() { m_world.reset(); }

    void RunFrame(double seconds = k_frameSeconds);
    void RunFrames(int count);
    void RunSeconds(double seconds);

    /// Runs frames until the condition holds; false if it still does not after `seconds`.
    template <typename Condition>
    bool RunUntil(Condition condition, double seconds = 10) {
        for (double left = seconds; left > 0 && !condition(); left -= k_frameSeconds)
            RunFrame();
        return condition();
    }

    template <typename T>
    T Await(Task<T> task, double seconds = 10) {
        RunUntil([&] { return task.IsDone(); }, seconds);
        return task.Result();
    }

    /// The errors logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(m_errors, {}); }

private:
    std::vector<std::string> m_errors;
    LogListener m_listener;
    SteppedClock m_clock;
    std::unique_ptr<World> m_world;
};

} // namespace platform
