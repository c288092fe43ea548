/*
 * Creates framebuffers whose drawing ends up in a texture, and reads pixels back from the bound
 * one. Without samples drawing goes into the texture at once; with them it goes into
 * renderbuffers, and the texture has it only after `Resolve`. Making a target changes the
 * framebuffer and texture bindings, so `Bind` has to come after `Ensure`.
 */
#include "platform/render/internal/render_target.h"

#include <algorithm>

namespace platform::gl {
namespace {

int SupportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(wanted, most);
}

} // namespace

Region Region::Of(const Rect& rect) {
    // Rounds the edges, not the size, so that adjoining rectangles neither gap nor overlap. From
    // 10.4 with a width of 5.2 the edges are 10 and 16, a width of 6.
    const int x = RoundToInt(rect.x);
    const int y = RoundToInt(rect.y);
    return {x, y, RoundToInt(rect.Max().x) - x, RoundToInt(rect.Max().y) - y};
}

RenderTarget::RenderTarget(Format format) : m_format(format) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (format.kind == Kind::ShadowMap) {
        AttachTexture(GL_DEPTH_COMPONENT16, GL_DEPTH_ATTACHMENT);
        // Acts on the texture that `AttachTexture` left bound.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        return;
    }

    AttachTexture(GL_RGBA8, GL_COLOR_ATTACHMENT0);
    const int samples = SupportedSamples(format.samples);
    if (samples > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_multisampled.emplace());
        AttachBuffer(m_samples, GL_RGBA8, GL_COLOR_ATTACHMENT0, samples);
    }
    // Goes to the framebuffer bound last, the multisampled one if there is one, and with the same
    // sample count as its colour, or the framebuffer would be incomplete.
    if (format.kind == Kind::ColorAndDepth)
        AttachBuffer(m_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, samples);
}

RenderTarget& RenderTarget::Ensure(std::optional<RenderTarget>& slot, Format format) {
    // The format keeps the sample count asked for, not the capped one, so a request above the
    // limit still finds its target again.
    return slot && slot->m_format == format ? *slot : slot.emplace(format);
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_multisampled ? *m_multisampled : m_framebuffer);
    Region::All(Size()).SetAsViewport();
}

void RenderTarget::Resolve(Region region) const {
    if (!m_multisampled)
        return;
    const int right = region.x + region.width;
    const int top = region.y + region.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, *m_multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    // Both rectangles are the same, as a multisampled blit demands.
    glBlitFramebuffer(region.x, region.y, right, top, region.x, region.y, right, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::AttachTexture(GLenum format, GLenum attachment) {
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, Size().width, Size().height);
    SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, m_texture, 0);
}

void RenderTarget::AttachBuffer(const Renderbuffer& buffer, GLenum format, GLenum attachment, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, Size().width, Size().height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

Pixels ReadFramebuffer(Extent size) {
    Pixels pixels = Pixels::Blank(size.width, size.height);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.bytes.data());

    // GL delivers the bottom row first. With 5 rows, 0 swaps with 4 and 1 with 3, and the middle
    // one stays.
    const auto row = [&](int y) { return pixels.bytes.data() + pixels.OffsetOf(0, y); };
    for (int y = 0; y < size.height / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(size.height - 1 - y));
    for (std::size_t alpha = 3; alpha < pixels.bytes.size(); alpha += 4)
        pixels.bytes[alpha] = 255;
    return pixels;
}

} // namespace platform::gl
