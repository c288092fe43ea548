#include <cstdlib>

#include <gmock/gmock.h>

#include "platform/base/log.h"

int main(int argc, char** argv) {
    // No test needs a display or a sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!std::getenv("STORMVALE_TEST_LOG"))
        platform::SetConsoleLogLevel(platform::LogLevel::Error);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
