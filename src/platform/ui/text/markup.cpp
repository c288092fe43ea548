/*
 * Turns UTF-8 text, with or without tags, into two parallel arrays of characters and styles. The
 * reader walks the source once, keeps a stack of open values for each kind of tag, and gives each
 * character the innermost values. A tag that is refused falls back to ordinary text. Lengths
 * become shares of the label's font size here, so the result holds only for the size passed in.
 */
#include "platform/ui/text/markup.h"

#include "platform/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

// Takes a sprite's place among the characters, so that it has an index, a style and a glyph like a
// letter.
constexpr char32_t k_objectCharacter = U'\uFFFC';
constexpr float k_largestScale = 20;

constexpr std::pair<std::string_view, std::string_view> k_colorNames[] = {
    {"white", "#FFFFFF"}, {"black", "#000000"},  {"grey", "#A0A8B8"},   {"red", "#FF4D5A"},    {"green", "#5BE36B"},
    {"blue", "#3FA9FF"},  {"yellow", "#FFD52E"}, {"orange", "#FF9A2E"}, {"purple", "#B866FF"},
};

char32_t ToCapital(char32_t character) {
    std::string letter;
    AppendCodePoint(letter, character);
    letter = ToUpper(letter);
    std::string_view capital = letter;
    // Takes a single code point even if the capital form has more, because the styles rely on the
    // number of characters staying the same.
    return TakeCodePoint(capital);
}

std::string_view Unquoted(std::string_view value) {
    // The length test keeps a lone quotation mark from counting as both its own start and end.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<Color> ReadColor(std::string_view value) {
    for (const auto& [name, hex] : k_colorNames)
        if (name == value)
            return Color::FromHex(hex);
    return value.starts_with('#') ? Color::FromHex(value) : std::nullopt;
}

/// A length as a share of the font size.
std::optional<float> ReadLength(std::string_view value, float fontSize) {
    // std::from_chars reads a minus sign but not a plus.
    if (value.starts_with('+'))
        value.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.begin(), value.end(), number);
    const std::string_view unit(end, value.end());
    // std::from_chars also accepts "inf" and "nan", which would spoil all widths after them.
    if (error != std::errc{} || !std::isfinite(number))
        return std::nullopt;
    if (unit == "%")
        return number / 100;
    if (unit == "em")
        return number;
    // At font size 32, "40" and "40px" both give 1.25. An unknown unit refuses the tag.
    return unit.empty() || unit == "px" ? std::optional(number / fontSize) : std::nullopt;
}

std::optional<float> ReadSize(std::string_view value, float fontSize) {
    const std::optional<float> length = ReadLength(value, fontSize);
    if (!length)
        return std::nullopt;
    // A sign makes the size relative to the label, not to an enclosing tag: "+4" at size 40 gives
    // 1.1 and "-50%" gives 0.5.
    const bool relative = value.starts_with('+') || value.starts_with('-');
    return std::clamp(relative ? 1 + *length : *length, 0.0f, k_largestScale);
}

/// The values of one kind of tag that are open, innermost last.
template <typename T>
class OpenTags {
public:
    // Answers false for a value that could not be read, which leaves the tag in the text.
    bool Open(std::optional<T> value) {
        if (value)
            m_values.push_back(*value);
        return value.has_value();
    }

    bool Close() {
        if (!m_values.empty())
            m_values.pop_back();
        // True even with nothing open, so a stray closing tag vanishes from the text.
        return true;
    }

    std::optional<T> Current() const { return m_values.empty() ? std::nullopt : std::optional(m_values.back()); }

private:
    std::vector<T> m_values;
};

class MarkupReader {
public:
    MarkupReader(float fontSize, const SpriteFinder& findSprite, StyledText& text)
        : m_fontSize(fontSize), m_findSprite(findSprite), m_text(text) {}

    void Read(std::string_view source) {
        while (!source.empty()) {
            const std::size_t close = source.starts_with('<') ? source.find('>') : source.npos;
            // When a tag is refused, only its "<" becomes text and reading goes on right behind
            // it. In "<b <br>" the first try sees "b <br" and fails, yet the "<br>" inside is
            // still found.
            if (close != source.npos && ApplyTag(source.substr(1, close - 1)))
                source.remove_prefix(close + 1);
            else
                m_text.Add(TakeCodePoint(source), Style());
        }
    }

private:
    CharacterStyle Style() const {
        return {m_colors.Current(), m_sizes.Current().value_or(1), m_rises.Current().value_or(0)};
    }

    bool ApplyTag(std::string_view tag) {
        const std::size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = equals == tag.npos ? "" : Unquoted(tag.substr(equals + 1));
        if (name == "color")
            return m_colors.Open(ReadColor(value));
        if (name == "size")
            return m_sizes.Open(ReadSize(value, m_fontSize));
        if (name == "voffset")
            return m_rises.Open(ReadLength(value, m_fontSize));
        // The space belongs to the name, as the tag is cut only at "=". An unknown sprite leaves
        // its tag visible.
        if (name == "sprite name")
            return AddSprite(m_findSprite(value));
        if (name == "br") {
            m_text.Add('\n', Style());
            return true;
        }
        // Each kind has its own stack, so tags of different kinds may close in any order. An
        // unknown name ends up false.
        return (name == "/color" && m_colors.Close()) || (name == "/size" && m_sizes.Close()) ||
               (name == "/voffset" && m_rises.Close());
    }

    bool AddSprite(const Sprite* sprite) {
        if (!sprite)
            return false;
        CharacterStyle style = Style();
        style.sprite = sprite;
        m_text.Add(k_objectCharacter, style);
        return true;
    }

    float m_fontSize;
    const SpriteFinder& m_findSprite;
    StyledText& m_text;
    OpenTags<Color> m_colors;
    OpenTags<float> m_sizes;
    OpenTags<float> m_rises;
};

} // namespace

void StyledText::Clear() {
    characters.clear();
    styles.clear();
}

// Text enters through here, which keeps `styles[i]` belonging to `characters[i]`.
void StyledText::Add(char32_t character, const CharacterStyle& style) {
    characters.push_back(character);
    styles.push_back(style);
}

void StyledText::AddPlain(std::string_view utf8) {
    while (!utf8.empty())
        Add(TakeCodePoint(utf8));
}

void StyledText::Capitalise() {
    for (char32_t& character : characters)
        character = ToCapital(character);
}

// Appends to what is there, so a reused text must be cleared first.
void StyledText::AddMarkup(std::string_view source, float fontSize, const SpriteFinder& findSprite) {
    MarkupReader(fontSize, findSprite, *this).Read(source);
}

} // namespace platform
