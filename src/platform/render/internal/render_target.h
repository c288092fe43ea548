#pragma once

#include "platform/math/geometry.h"
#include "platform/render/internal/gl_object.h"
#include "platform/render/pixels.h"

#include <optional>

namespace platform::gl {

struct Extent {
    int width = 0;
    int height = 0;

    bool operator==(const Extent&) const = default;
};

/// Whole pixels of a framebuffer, from its bottom left.
struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Region All(Extent size) { return {0, 0, size.width, size.height}; }
    static Region Of(const Rect& rect);
    Extent Size() const { return {width, height}; }
    void SetAsViewport() const { glViewport(x, y, width, height); }
    void SetAsScissor() const { glScissor(x, y, width, height); }
};

/// A texture that can be drawn into.
class RenderTarget {
public:
    enum class Kind { Color, ColorAndDepth, ShadowMap };

    struct Format {
        Extent size;
        Kind kind = Kind::ColorAndDepth;
        int samples = 0;

        bool operator==(const Format&) const = default;
    };

    explicit RenderTarget(Format format);

    /// The target in `slot`, made anew if it has another format.
    static RenderTarget& Ensure(std::optional<RenderTarget>& slot, Format format);

    /// Sends drawing here, over the whole area.
    void Bind() const;
    /// Brings multisampled drawing into the texture.
    void Resolve(Region region) const;

    GLuint Texture() const { return m_texture; }
    Extent Size() const { return m_format.size; }

private:
    void AttachTexture(GLenum format, GLenum attachment);
    void AttachBuffer(const Renderbuffer& buffer, GLenum format, GLenum attachment, int samples);

    Format m_format;
    TextureName m_texture;
    Framebuffer m_framebuffer;
    std::optional<Framebuffer> m_multisampled;
    Renderbuffer m_samples;
    Renderbuffer m_depth;
};

/// The bound framebuffer's pixels, made opaque.
Pixels ReadFramebuffer(Extent size);

} // namespace platform::gl
