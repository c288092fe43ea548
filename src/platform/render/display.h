#pragma once

#include <memory>

#include "platform/render/display_options.h"
#include "platform/render/pixels.h"

namespace platform {

struct FrameStatistics {
    int drawCalls = 0;
    /// Of the cameras' pictures and the overlay.
    int triangles = 0;
    /// Drawn once more, into the shadow map. Their draw calls count above.
    int shadowTriangles = 0;
};

/// The window, and the only way to the graphics card: without one, nothing touches OpenGL.
/// Whoever runs the frames installs it: `InstallService<Display>(options)`.
class Display final {
public:
    /// Opens the window and sizes the world's `Screen`. Throws `DisplayError`.
    explicit Display(const DisplayOptions& options);
    ~Display();

    /// Draws the cameras and the overlay as they stand, and shows the result. Nothing calls it by itself.
    void DrawFrame();
    /// Draws the same into memory.
    Pixels Screenshot();
    /// Of the last frame drawn.
    const FrameStatistics& Statistics() const;

    /// Gives `Screen` the window's size. Call it each frame, after the window's events are read.
    void UpdateScreenSize();
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void SetVerticalSync(bool on);
    std::string GraphicsCardName() const;

    /// Compiles up to `count` more of the shader variants that a match needs. True when none is left.
    bool WarmUpShaders(int count);
    /// From 0 to 1.
    float WarmUpProgress() const;

private:
    struct Device;

    std::unique_ptr<Device> m_device;
};

} // namespace platform
