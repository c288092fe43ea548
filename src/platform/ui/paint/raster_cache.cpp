/*
 * Keeps glyphs and sprites by the size they were drawn at, and draws into the atlas only when a
 * key is new. The keys hold the address of the face or sprite, not its content. Trim empties both
 * maps together with the atlas, because their entries point into its textures.
 */
#include "platform/ui/paint/raster_cache.h"

#include "platform/ui/graphics/sprite.h"

namespace platform {
namespace {

constexpr std::size_t k_pixelBudget = 32 << 20;
constexpr float k_largestSprite = 4096;
constexpr float k_smallestSprite = 4;
/// Sprites are drawn a little larger than they are shown, so that one that grows or shrinks needs few pictures.
constexpr float k_sizesPerOctave = 3;

} // namespace

const RasterCache::Glyph& RasterCache::GlyphFor(const FontFace& face, std::uint32_t glyph, const FontFace::Pen& pen) {
    const auto [entry, isNew] = m_glyphs.try_emplace({&face, glyph, pen.size, pen.grow, pen.shift});
    if (isNew) {
        const auto [pixels, left, top] = face.Rasterise(glyph, pen);
        // A blank stays in the map without a texture, so it is not rasterised again.
        if (pixels.width > 0)
            entry->second = {m_atlas.Add(pixels),
                             {float(left), float(top - pixels.height), float(pixels.width), float(pixels.height)}};
    }
    return entry->second;
}

TextureRegion RasterCache::RegionFor(const Sprite& sprite, float scale) {
    if (sprite.GetTexture())
        return {sprite.GetTexture()};

    const float longerSide = std::max(sprite.Size().x, sprite.Size().y);
    scale = Clamp(scale, k_smallestSprite / longerSide, k_largestSprite / longerSide);
    // Rounds up to the next third of an octave: a scale of 1.5 gives step 2, which is drawn at
    // 2^(2/3), about 1.59.
    const int step = CeilToInt(std::log2(scale) * k_sizesPerOctave);
    const auto [entry, isNew] = m_sprites.try_emplace({&sprite, step});
    if (isNew)
        entry->second = m_atlas.Add(sprite.Rasterise(std::exp2(float(step) / k_sizesPerOctave)));
    return entry->second;
}

void RasterCache::Trim() {
    if (m_atlas.PixelsInUse() <= k_pixelBudget)
        return;
    m_atlas.Clear();
    m_glyphs.clear();
    m_sprites.clear();
    // Tells holders of older regions to ask again.
    ++m_generation;
}

} // namespace platform
