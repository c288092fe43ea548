#pragma once

#include <stdexcept>
#include <string>

namespace platform {

struct DisplayOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Draws into memory and needs no desktop: for tools and tests.
    bool offscreen = false;
};

/// The machine cannot give a window or OpenGL ES 3, or a shader does not compile. The text is meant for the player.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
