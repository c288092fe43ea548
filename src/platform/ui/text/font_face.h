#pragma once

#include "platform/math/vector.h"
#include "platform/render/pixels.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

/// One font file. All measures are in ems and unhinted, so text breaks at the same words on every screen.
class FontFace {
public:
    struct Glyph {
        std::uint32_t id = 0;
        /// Index of the first character that this glyph stands for.
        std::uint32_t character = 0;
        float advance = 0;
        Vector2 offset;
    };

    /// How to draw a glyph, in pixels.
    struct Pen {
        float size = 0;
        /// Thickens the shape all round, for outlines.
        float grow = 0;
        /// A shift to the right by less than a pixel.
        float shift = 0;
    };

    /// White, with the coverage in alpha. `left` and `top` lead from the pen's position to the top left corner.
    struct Bitmap {
        Pixels pixels;
        int left = 0;
        int top = 0;
    };

    /// `embolden` (in ems) gives a light fall-back the weight of the font that it stands in for.
    /// Throws std::runtime_error, naming the file, when it is missing or damaged.
    explicit FontFace(const std::filesystem::path& file, float embolden = 0);
    ~FontFace();

    bool Has(char32_t character) const;
    float CapHeight() const;

    /// Appends the glyphs of `count` characters of `text`, from `first` on.
    void Shape(std::u32string_view text, std::size_t first, std::size_t count, std::vector<Glyph>& glyphs) const;
    Bitmap Rasterise(std::uint32_t glyph, const Pen& pen) const;

private:
    struct Handles;

    std::unique_ptr<Handles> m_handles;
    float m_embolden;
};

} // namespace platform
