/*
 * Lays out text in three steps that must follow one another: Shape makes items in shares of the
 * font size, Break groups them into lines for one size and width, and Truncate shortens those
 * lines to a box. Lines are ranges of item indexes, so a new size needs a new Break but no new
 * shaping. Truncation is undone only by breaking again. Glyphs point back to their characters by
 * index, which is why the text is kept whole.
 */
#include "platform/ui/text/text_layout.h"

#include "platform/ui/graphics/sprite.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::u32string_view k_ellipsis = U"…";
constexpr float k_gapAfterSprite = 0.12f;

/// Joiners shape together with the letter before them.
bool IsJoiner(char32_t character) {
    return character == U'\u200C' || character == U'\u200D';
}

/// Letter spacing would tear the head line that joins these letters.
bool IsDevanagari(char32_t character) {
    return character >= U'\u0900' && character <= U'\u097F';
}

// A run shares one style and one face. Joiners stay in it even if their own face would differ,
// since splitting there would undo the joining. `first` must be a valid index, and the end lies
// beyond it, so the caller's loop advances.
std::size_t EndOfRun(const StyledText& text, const Font& font, std::size_t first) {
    const FontFace& face = font.FaceFor(text.characters[first]);
    std::size_t end = first + 1;
    while (end < text.characters.size() && text.styles[end] == text.styles[first] &&
           (IsJoiner(text.characters[end]) || &font.FaceFor(text.characters[end]) == &face))
        ++end;
    return end;
}

} // namespace

void TextLayout::Shape(const StyledText& text, const Font& font, Spacing spacing) {
    m_characters = text.characters;
    m_spacing = spacing;
    m_capHeight = font.FaceFor('H').CapHeight();
    m_items.clear();
    for (std::size_t first = 0, end = 0; first < m_characters.size(); first = end) {
        end = EndOfRun(text, font, first);
        ShapeRun(text, font.FaceFor(m_characters[first]), first, end - first);
    }

    m_shaped.clear();
    m_ellipsis.face = &font.FaceFor(k_ellipsis.front());
    m_ellipsis.face->Shape(k_ellipsis, 0, 1, m_shaped);
    m_ellipsis.glyph = m_shaped.front();
}

void TextLayout::ShapeRun(const StyledText& text, const FontFace& face, std::size_t first, std::size_t count) {
    const CharacterStyle& style = text.styles[first];
    m_shaped.clear();
    face.Shape(m_characters, first, count, m_shaped);
    for (FontFace::Glyph glyph : m_shaped) {
        // The placeholder's own width is dropped: a square sprite takes 1.15 + 0.12 = 1.27 em.
        if (style.sprite)
            glyph.advance = k_spriteHeight * style.sprite->Aspect() + k_gapAfterSprite;
        else if (!IsDevanagari(m_characters[glyph.character]))
            glyph.advance += m_spacing.letters;
        // Spacing is added before scaling and grows with the letter: (0.5 + 0.1) * 2 = 1.2. The
        // rise below is not scaled, as it is a share of the label's size.
        glyph.advance *= style.scale;
        glyph.offset = glyph.offset * style.scale + Vector2{0, style.rise};
        m_items.push_back({&face, glyph, style});
    }
}

Vector2 TextLayout::Break(float fontSize, float wrapWidth) {
    m_fontSize = fontSize;
    m_splitsAWord = false;
    m_isCutShort = false;
    m_lines.clear();
    for (std::size_t first = 0; first < m_items.size();)
        first = BreakLine(first, wrapWidth / fontSize + k_tolerance);
    return Size();
}

// Glyphs that stem from the same character must not be parted by a break or a cut.
bool TextLayout::StartsCluster(std::size_t item) const {
    return item == 0 || m_items[item].glyph.character != m_items[item - 1].glyph.character;
}

std::size_t TextLayout::BreakLine(std::size_t first, float room) {
    std::size_t wordStart = first;
    std::size_t clusterStart = first;
    float width = 0;
    for (std::size_t i = first; i < m_items.size(); ++i) {
        const char32_t character = CharacterOf(i);
        if (character == '\n') {
            AddLine(first, i);
            return i + 1;
        }
        if (StartsCluster(i))
            clusterStart = i;
        width += m_items[i].glyph.advance;
        // With room for 5 and letters 1 wide, "ab cd ef" overflows at "e" and breaks before it, as
        // spaces may hang over. The last test leaves at least one cluster on a line, without which
        // a narrow box would never be finished.
        if (width > room && character != ' ' && clusterStart > first) {
            const bool wholeWords = wordStart > first;
            const std::size_t end = wholeWords ? wordStart : clusterStart;
            m_splitsAWord |= !wholeWords;
            AddLine(first, end);
            return end;
        }
        if (character == ' ' || character == '-')
            wordStart = i + 1;
    }
    AddLine(first, m_items.size());
    return m_items.size();
}

void TextLayout::AddLine(std::size_t first, std::size_t end) {
    // Trailing spaces would push aligned text off its place, and "\r" comes from Windows line
    // ends.
    while (end > first && (CharacterOf(end - 1) == ' ' || CharacterOf(end - 1) == '\r'))
        --end;
    // An empty line keeps the normal height, while a line of small text starts from 0 and becomes
    // as low as its largest item.
    Line line{.first = first, .end = end, .scale = end > first ? 0.0f : 1.0f};
    for (std::size_t i = first; i < end; ++i) {
        line.width += m_items[i].glyph.advance;
        line.scale = std::max(line.scale, m_items[i].style.scale);
    }
    m_lines.push_back(line);
}

void TextLayout::Truncate(Vector2 boxSize) {
    const std::size_t lineCount = m_lines.size();
    // The first line stays however low the box is.
    while (m_lines.size() > 1 && Size().y - Leading() > boxSize.y + k_tolerance * m_fontSize) {
        m_lines.pop_back();
        m_isCutShort = true;
    }

    const float room = boxSize.x / m_fontSize + k_tolerance;
    for (Line& line : m_lines)
        if (line.width > room || (m_lines.size() < lineCount && &line == &m_lines.back()))
            CutShort(line, room);
}

void TextLayout::CutShort(Line& line, float room) {
    m_isCutShort = true;
    line.cutShort = true;
    // Makes room for the "…" first. With items 1 wide, a line of 10 and room for 9, the width goes
    // to 11 and two items are dropped. In a very narrow box only the "…" remains.
    line.width += m_ellipsis.glyph.advance;
    while (line.end > line.first && line.width > room) {
        do
            line.width -= m_items[--line.end].glyph.advance;
        while (!StartsCluster(line.end));
    }
}

Vector2 TextLayout::Size() const {
    Vector2 size;
    for (const Line& line : m_lines)
        size = {std::max(size.x, line.width * m_fontSize), size.y + HeightOf(line)};
    return size;
}

// Adds up the advances regardless of line breaks, and needs a Break before it to know the font
// size.
float TextLayout::OffsetOfCharacter(std::size_t index) const {
    float offset = 0;
    for (const Item& item : m_items)
        if (item.glyph.character < index)
            offset += item.glyph.advance * m_fontSize;
    return offset;
}

std::size_t TextLayout::CharacterAtOffset(float offset) const {
    for (const Item& item : m_items) {
        const float advance = item.glyph.advance * m_fontSize;
        // The nearer edge wins: with advances of 10, offset 4 answers the first character and 6
        // the second. Beyond the middle of the last one it is the end of the text.
        if (offset < advance / 2)
            return item.glyph.character;
        offset -= advance;
    }
    return m_characters.size();
}

} // namespace platform
