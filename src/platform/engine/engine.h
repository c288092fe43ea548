#pragma once

#include <chrono>

#include "platform/scene/world.h"

namespace platform {

/// Registers every module of the engine with the current world, and starts reading input.
void SetUpEngine();

/// Makes SIGINT and SIGTERM ask the world to quit, so that the game saves as it does when its window is closed.
void QuitOnSignals();

/// Holds a loop to the frame cap of `Graphics`.
class FramePacer {
public:
    /// Sleeps away what is left of this frame's time. `fallbackCap` holds while the game sets none.
    void Wait(int fallbackCap = 0);

private:
    std::chrono::steady_clock::time_point m_due;
};

/// Runs frames and shows them on the installed `Display`, until something asks the world to quit.
void RunUntilQuit();

} // namespace platform
