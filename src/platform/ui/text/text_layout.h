#pragma once

#include "platform/math/geometry.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/markup.h"

namespace platform {

/// Shapes a text once, then breaks and places it for any font size and box.
class TextLayout {
public:
    /// A glyph or an inline sprite; its measures are shares of the font size.
    struct Item {
        const FontFace* face = nullptr;
        FontFace::Glyph glyph;
        CharacterStyle style;
    };

    struct Spacing {
        /// Added after each letter, in ems.
        float letters = 0;
        /// From one baseline to the next, in ems.
        float lines = 1.2f;
    };

    /// The size of an inline sprite, in ems.
    static constexpr float k_spriteHeight = 1.15f;
    /// In ems. A box made to the width of a text must hold that text despite rounding.
    static constexpr float k_tolerance = 0.002f;

    void Shape(const StyledText& text, const Font& font, Spacing spacing);

    /// Breaks the text into lines no wider than `wrapWidth`, and answers the size of the block.
    Vector2 Break(float fontSize, float wrapWidth);
    /// Whether the last break had to cut through a word.
    bool SplitsAWord() const { return m_splitsAWord; }
    /// Drops the lines below the box, and ends those that are too long or were followed by more with "…".
    void Truncate(Vector2 boxSize);
    /// Whether the last truncation dropped a line or ended one with "…".
    bool IsCutShort() const { return m_isCutShort; }

    /// Calls `visit(item, pen)` for all that shows. `alignment` runs from (0, 0), bottom left, to (1, 1).
    template <typename Visit>
    void Place(Rect box, Vector2 alignment, Visit visit) const;

    /// How far along the first line the character at that index starts, and the reverse.
    float OffsetOfCharacter(std::size_t index) const;
    std::size_t CharacterAtOffset(float offset) const;

    float FontSize() const { return m_fontSize; }
    /// The empty space above the first line and below the last, which may stick out of a box.
    float Leading() const { return std::max(m_spacing.lines - 1, 0.0f) * m_fontSize; }
    float CapHeight() const { return m_capHeight; }

private:
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0;
        float scale = 1;
        bool cutShort = false;
    };

    void ShapeRun(const StyledText& text, const FontFace& face, std::size_t first, std::size_t count);
    char32_t CharacterOf(std::size_t item) const { return m_characters[m_items[item].glyph.character]; }
    bool StartsCluster(std::size_t item) const;
    /// Adds the line that starts at `first`, and answers where the next one starts.
    std::size_t BreakLine(std::size_t first, float room);
    void AddLine(std::size_t first, std::size_t end);
    void CutShort(Line& line, float room);
    float HeightOf(const Line& line) const { return line.scale * m_spacing.lines * m_fontSize; }
    Vector2 Size() const;

    std::u32string m_characters;
    std::vector<Item> m_items;
    std::vector<FontFace::Glyph> m_shaped;
    std::vector<Line> m_lines;
    Item m_ellipsis;
    Spacing m_spacing;
    float m_capHeight = 0;
    float m_fontSize = 0;
    bool m_splitsAWord = false;
    bool m_isCutShort = false;
};

template <typename Visit>
void TextLayout::Place(Rect box, Vector2 alignment, Visit visit) const {
    float top = box.y + box.height - (box.height - Size().y) * (1 - alignment.y);
    for (const Line& line : m_lines) {
        // Capitals sit in the middle of their line, whatever the font's own ascent and descent.
        Vector2 pen{box.x + (box.width - line.width * m_fontSize) * alignment.x,
                    top - (HeightOf(line) + m_capHeight * line.scale * m_fontSize) / 2};
        for (std::size_t i = line.first; i < line.end; ++i) {
            visit(m_items[i], pen + m_items[i].glyph.offset * m_fontSize);
            pen.x += m_items[i].glyph.advance * m_fontSize;
        }
        if (line.cutShort)
            visit(m_ellipsis, pen);
        top -= HeightOf(line);
    }
}

} // namespace platform
