#pragma once

#include "platform/render/camera.h"
#include "platform/render/internal/gpu.h"
#include "platform/render/internal/render_target.h"

namespace platform::gl {

/// Work on whole pictures.
class PostPass {
public:
    struct Finish {
        bool fxaa = false;
        const ScreenEffectPreset* effect = nullptr;
        float time = 0;
        /// Over what is there, in place of replacing it.
        bool blend = false;
        bool flip = false;
    };

    explicit PostPass(Gpu& gpu) : m_gpu(gpu) {}

    /// Stretches a resolved picture over the viewport.
    void Show(const RenderTarget& picture, const Finish& finish);
    /// The same into a texture.
    void Store(const RenderTarget& picture, Finish finish, const Texture& texture);
    /// A small, blurred copy of the window. Leaves another framebuffer bound.
    GLuint BlurWindow(Extent windowSize);

private:
    Gpu& m_gpu;
    std::optional<RenderTarget> m_stored;
    std::array<std::optional<RenderTarget>, 3> m_halves;
    std::optional<RenderTarget> m_blurredRows;
};

} // namespace platform::gl
