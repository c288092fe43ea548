/*
 * Joins the window and the frame renderer behind one object. Each draw uses the window's pixel
 * size at that moment, while the Screen service learns of a new size only through
 * UpdateScreenSize.
 */
#include "platform/render/display.h"

#include "platform/device/screen.h"
#include "platform/render/internal/frame_renderer.h"
#include "platform/render/internal/window.h"
#include "platform/scene/world.h"

namespace platform {

struct Display::Device {
    explicit Device(const DisplayOptions& options) : window(options), renderer(Service<Graphics>()) {}

    // Members are built in this order and destroyed in reverse, so the window exists before the
    // renderer and outlasts it.
    gl::Window window;
    gl::FrameRenderer renderer;
};

Display::Display(const DisplayOptions& options) : m_device(std::make_unique<Device>(options)) {
    UpdateScreenSize();
}

// Defined here because the unique_ptr needs the complete Device to delete it.
Display::~Display() = default;

void Display::DrawFrame() {
    m_device->renderer.Draw(m_device->window.PixelSize());
    m_device->window.Present();
}

Pixels Display::Screenshot() {
    const gl::Extent size = m_device->window.PixelSize();
    // Read back with no Present in between, so the pixels are those just drawn.
    m_device->renderer.Draw(size);
    return gl::ReadFramebuffer(size);
}

const FrameStatistics& Display::Statistics() const {
    return m_device->renderer.Statistics();
}

void Display::UpdateScreenSize() {
    const gl::Extent size = m_device->window.PixelSize();
    Service<Screen>().SetSize(size.width, size.height);
}

bool Display::IsFullscreen() const {
    return m_device->window.IsFullscreen();
}

void Display::SetFullscreen(bool fullscreen) {
    m_device->window.SetFullscreen(fullscreen);
}

void Display::SetVerticalSync(bool on) {
    m_device->window.SetVerticalSync(on);
}

std::string Display::GraphicsCardName() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

bool Display::WarmUpShaders(int count) {
    m_device->renderer.WarmUp(count);
    // Asked after the work, so the call that compiles the last variant already returns true.
    return WarmUpProgress() >= 1;
}

float Display::WarmUpProgress() const {
    return m_device->renderer.WarmUpProgress();
}

} // namespace platform
