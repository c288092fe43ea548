/*
 * Opens one font file from memory and lets HarfBuzz choose and place glyphs while FreeType draws
 * them. Shape answers glyph ids and measures in ems, and Rasterise turns such an id into pixels at
 * a given size. Both are const yet change shared state behind the handles, namely the shaping
 * buffer and the face's size and glyph slot, so calls on one object must not overlap.
 */
#include "platform/ui/text/font_face.h"

#include <fmt/format.h>
#include <ft2build.h>
#include <hb.h>

#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <cmath>
#include <span>
#include <stdexcept>

namespace platform {
namespace {

constexpr float k_usualCapHeight = 0.7f;
// Keeps clear pixels round the coverage, so a 10 by 12 glyph takes 12 by 14.
constexpr int k_clearMargin = 1;

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

template <typename T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

FT_Pos ToFixed(float pixels) {
    constexpr float k_stepsPerPixel = 64;
    // FreeType counts in 1/64 of a pixel: 1.5 becomes 96.
    return std::lround(pixels * k_stepsPerPixel);
}

/// Replaces `glyph` by its outer contour at a distance, with round joins.
void Grow(FT_Library library, FT_Glyph& glyph, float distance) {
    FT_Stroker stroker = nullptr;
    // Without a stroker the glyph stays as it was and is drawn without growth.
    if (FT_Stroker_New(library, &stroker) != 0)
        return;
    FT_Stroker_Set(stroker, ToFixed(distance), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // `false` picks the outer border, and `true` frees the old glyph once the new one has taken
    // its place.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

FontFace::Bitmap ToWhiteBitmap(const FT_BitmapGlyphRec& glyph) {
    const int width = int(glyph.bitmap.width);
    const int height = int(glyph.bitmap.rows);
    if (width == 0 || height == 0)
        return {};

    Pixels pixels = Pixels::Blank(width + 2 * k_clearMargin, height + 2 * k_clearMargin);
    // Clear pixels are white too, so that blending between neighbours at an edge does not darken
    // it.
    for (std::size_t i = 0; i < pixels.bytes.size(); i += 4)
        std::fill_n(&pixels.bytes[i], 3, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.bytes[pixels.OffsetOf(x + k_clearMargin, y + k_clearMargin) + 3] =
                glyph.bitmap.buffer[y * glyph.bitmap.pitch + x];
    // The margin moves the corner out: left 3 and top 10 become 2 and 11, as `top` counts upwards.
    return {std::move(pixels), glyph.left - k_clearMargin, glyph.top + k_clearMargin};
}

} // namespace

// Members are destroyed from the last to the first, so the face goes before the bytes and the
// library that it depends on. Keep this order.
struct FontFace::Handles {
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    /// The file's bytes, mapped once for the shaper and the rasteriser both; it outlives the face that reads it.
    Owned<hb_blob_t, hb_blob_destroy> file;
    Owned<FT_FaceRec_, FT_Done_Face> face;
    Owned<hb_font_t, hb_font_destroy> shaper;
    Owned<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};

    // A HarfBuzz font starts out scaled to its units per em: 600 units of 1000 give 0.6.
    float ToEms(hb_position_t units) const { return float(units) / float(face->units_per_EM); }
};

FontFace::FontFace(const std::filesystem::path& file, float embolden)
    : m_handles(std::make_unique<Handles>()), m_embolden(embolden) {
    // A file that cannot be read yields an empty blob, which the length test below catches.
    m_handles->file.reset(hb_blob_create_from_file(file.c_str()));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(m_handles->file.get(), &length);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const bool opened =
        length > 0 && FT_Init_FreeType(&library) == 0 &&
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes), FT_Long(length), 0, &face) == 0;
    // Owned before the check, so that the throw also releases whatever did open.
    m_handles->library.reset(library);
    m_handles->face.reset(face);
    // A font of bitmaps alone is refused, since Rasterise works on outlines.
    if (!opened || !FT_IS_SCALABLE(face))
        throw std::runtime_error(fmt::format("the font file {} is missing or damaged", file.string()));

    // The font takes its own reference to the face, so this one may end with the constructor.
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(m_handles->file.get(), 0));
    m_handles->shaper.reset(hb_font_create(tables.get()));
}

FontFace::~FontFace() = default;

bool FontFace::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_handles->shaper.get(), character, &glyph);
}

float FontFace::CapHeight() const {
    hb_font_t* shaper = m_handles->shaper.get();
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    if (!hb_font_get_nominal_glyph(shaper, 'H', &glyph) || !hb_font_get_glyph_extents(shaper, glyph, &extents))
        return k_usualCapHeight;
    return m_handles->ToEms(extents.y_bearing);
}

void FontFace::Shape(std::u32string_view text, std::size_t first, std::size_t count, std::vector<Glyph>& glyphs) const {
    hb_buffer_t* buffer = m_handles->buffer.get();
    hb_buffer_clear_contents(buffer);
    // The whole text goes in, so letters beside the run can influence its shaping, and clusters
    // count from the start of the text: a run from 5 starts with cluster 5.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()), unsigned(first),
                        int(count));
    // Set before the guess, which fills in only what is unset. Left to right also keeps the
    // clusters in rising order.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_handles->shaper.get(), buffer, nullptr, 0);

    unsigned shapedCount = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &shapedCount);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < shapedCount; ++i)
        glyphs.push_back({.id = infos[i].codepoint,
                          .character = infos[i].cluster,
                          .advance = m_handles->ToEms(places[i].x_advance),
                          .offset = {m_handles->ToEms(places[i].x_offset), m_handles->ToEms(places[i].y_offset)}});
}

FontFace::Bitmap FontFace::Rasterise(std::uint32_t glyph, const Pen& pen) const {
    FT_Face face = m_handles->face.get();
    if (FT_Set_Char_Size(face, 0, ToFixed(pen.size), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return {};

    const float thickening = m_embolden * pen.size;
    FT_Outline_Embolden(&face->glyph->outline, ToFixed(thickening));
    // Emboldening grows the outline to the right and up, so half is taken back: 0.05 em at size 40
    // adds 2 pixels and moves it 1 left and 1 down.
    FT_Outline_Translate(&face->glyph->outline, ToFixed(pen.shift - thickening / 2), ToFixed(-thickening / 2));

    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape) != 0)
        return {};
    if (pen.grow > 0)
        Grow(m_handles->library.get(), shape, pen.grow);
    const bool rendered = FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    // Owned only now, because the conversion replaces the pointer when it succeeds.
    const Owned<FT_GlyphRec_, FT_Done_Glyph> owner(shape);
    return rendered ? ToWhiteBitmap(*reinterpret_cast<FT_BitmapGlyph>(shape)) : Bitmap{};
}

} // namespace platform
