#include "platform/render/internal/window.h"

#include <SDL.h>
#include <fmt/format.h>

namespace platform::gl {
namespace {

constexpr Extent k_minimumSize{640, 360};

[[noreturn]] void Fail(std::string_view what) {
    throw DisplayError(fmt::format("{} ({}).", what, SDL_GetError()));
}

/// A fullscreen window starts at the desktop's size, since without a window manager nothing would resize it.
Extent FirstSize(const DisplayOptions& options) {
    SDL_DisplayMode desktop;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        return {desktop.w, desktop.h};
    return {options.width, options.height};
}

SDL_Window* OpenWindow(const DisplayOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const Extent size = FirstSize(options);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (!window)
        Fail("The game needs OpenGL ES 3.0, and cannot open a window that has it");
    if (!options.offscreen)
        SDL_SetWindowMinimumSize(window, std::min(k_minimumSize.width, options.width),
                                 std::min(k_minimumSize.height, options.height));
    return window;
}

} // namespace

Window::VideoDriver::VideoDriver(bool offscreen) {
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("The game cannot reach a display");

    // With no desktop SDL falls back to drawing off screen, which would leave the player waiting for a window.
    const bool driverWasChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!driverWasChosen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("The game cannot reach a display: start it from a desktop.");
    }
}

Window::VideoDriver::~VideoDriver() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const DisplayOptions& options)
    : m_driver(options.offscreen),
      m_window(OpenWindow(options), SDL_DestroyWindow),
      m_context(SDL_GL_CreateContext(m_window.get()), SDL_GL_DeleteContext) {
    if (!m_context)
        Fail("The game needs OpenGL ES 3.0, which this machine's graphics driver does not offer");
    SetVerticalSync(false);
}

Extent Window::PixelSize() const {
    Extent size;
    SDL_GL_GetDrawableSize(m_window.get(), &size.width, &size.height);
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(m_window.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetVerticalSync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window.get());
    glFlush(); // An off-screen surface has nothing to swap, and would otherwise put its drawing off.
}

} // namespace platform::gl

#ifdef STORMVALE_SANITIZE
// Keeps the graphics driver loaded. Once it is unloaded, all that its own globals hold would be reported as leaked.
extern "C" int dlclose(void*) {
    return 0;
}
#endif
