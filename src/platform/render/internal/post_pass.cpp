/*
 * Draws whole pictures through full-screen shader passes. `Show` draws into whatever framebuffer
 * and viewport are bound, `Store` binds a target of its own and goes through `Show`, and
 * `BlurWindow` shrinks the window in three steps and blurs the result. The targets are kept
 * between calls and made anew when their size changes.
 */
#include "platform/render/internal/post_pass.h"

namespace platform::gl {

void PostPass::Show(const RenderTarget& picture, const Finish& finish) {
    Gpu::SetFlatState(finish.blend);
    BindTexture(TextureUnit::Main, picture.Texture());
    const Program& program =
        m_gpu.shaders.Use(Variant("post").With("FXAA", finish.fxaa).With("SCREEN_EFFECT", finish.effect != nullptr));
    program.Set("u_flip", finish.flip ? 1.0f : 0.0f);
    program.Set("u_texel", Vector2{1.0f / float(picture.Size().width), 1.0f / float(picture.Size().height)});
    if (const ScreenEffectPreset* effect = finish.effect) {
        program.Set("u_tint", effect->tint);
        program.Set("u_vignette", effect->vignette);
        program.Set("u_effect", Vector3{effect->saturation, effect->waviness, finish.time});
    }
    m_gpu.DrawScreen();
}

// `finish` comes by value, so forcing its two flags does not reach the caller.
void PostPass::Store(const RenderTarget& picture, Finish finish, const Texture& texture) {
    finish.blend = false;
    finish.flip = true;
    RenderTarget::Ensure(m_stored, {{texture.Width(), texture.Height()}, RenderTarget::Kind::Color}).Bind();
    Show(picture, finish);
    m_gpu.textures.Capture(texture);
}

GLuint PostPass::BlurWindow(Extent windowSize) {
    // Halving step by step averages every pixel; one jump would skip most of them and shimmer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Extent size = windowSize;
    // A window of 1920 by 1080 shrinks to 960 by 540, 480 by 270 and 240 by 135.
    for (std::optional<RenderTarget>& slot : m_halves) {
        GLint source = 0;
        // Asked before `Ensure`, which may bind a new framebuffer. `Bind` then takes over reading
        // as well as drawing, so reading is set back to the source.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &source);
        const Extent half{std::max(size.width / 2, 1), std::max(size.height / 2, 1)};
        RenderTarget::Ensure(slot, {half, RenderTarget::Kind::Color}).Bind();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, half.width, half.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        size = half;
    }

    Gpu::SetFlatState(false);
    const Program& program = m_gpu.shaders.Use(Variant("blur"));
    const auto blur = [&](const RenderTarget& from, const RenderTarget& to, Vector2 texel) {
        to.Bind();
        BindTexture(TextureUnit::Main, from.Texture());
        program.Set("u_texel", texel);
        m_gpu.DrawScreen();
    };
    const RenderTarget& small = *m_halves.back();
    // A pass cannot read the texture it draws into, so the rows go to a second target and the
    // columns come back.
    const RenderTarget& rows = RenderTarget::Ensure(m_blurredRows, {size, RenderTarget::Kind::Color});
    blur(small, rows, {1.0f / float(size.width), 0});
    blur(rows, small, {0, 1.0f / float(size.height)});
    return small.Texture();
}

} // namespace platform::gl
