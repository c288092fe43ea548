/*
 * Owns the video subsystem, the window and its OpenGL context for as long as the object lives.
 */
#pragma once

#include "platform/render/display_options.h"
#include "platform/render/internal/render_target.h"

#include <memory>

struct SDL_Window;

namespace platform::gl {

/// A desktop or off-screen window with a current OpenGL ES 3 context.
class Window {
public:
    /// Throws DisplayError.
    explicit Window(const DisplayOptions& options);

    Extent PixelSize() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void SetVerticalSync(bool on);
    void Present();

private:
    struct VideoDriver {
        explicit VideoDriver(bool offscreen);
        VideoDriver(const VideoDriver&) = delete;
        VideoDriver& operator=(const VideoDriver&) = delete;
        ~VideoDriver();
    };

    // The order of these three matters: destruction runs backwards, so the context goes before its
    // window, and the window before the video subsystem is shut down.
    VideoDriver m_driver;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<void, void (*)(void*)> m_context;
};

} // namespace platform::gl
