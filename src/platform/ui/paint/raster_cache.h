#pragma once

#include "platform/ui/paint/atlas.h"
#include "platform/ui/text/font_face.h"

#include <map>
#include <tuple>

namespace platform {

class Sprite;

/// Glyphs and sprites, each drawn once for every size at which the screen shows it.
class RasterCache {
public:
    struct Glyph {
        /// Has no texture for a blank.
        TextureRegion region;
        /// In pixels from the pen.
        Rect box;
    };

    const Glyph& GlyphFor(const FontFace& face, std::uint32_t glyph, const FontFace::Pen& pen);
    /// `scale` is the screen pixels for each unit of the sprite's own size.
    TextureRegion RegionFor(const Sprite& sprite, float scale);

    /// Starts afresh when it has grown large. Not while a draw list refers to its textures.
    void Trim();
    /// Changes whenever regions given out before become void.
    int Generation() const { return m_generation; }

private:
    using GlyphKey = std::tuple<const FontFace*, std::uint32_t, float, float, float>;

    Atlas m_atlas;
    std::map<GlyphKey, Glyph> m_glyphs;
    std::map<std::pair<const Sprite*, int>, TextureRegion> m_sprites;
    int m_generation = 0;
};

} // namespace platform
