#pragma once

#include "platform/math/color.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Sprite;

struct CharacterStyle {
    /// Unset means the label's own colour.
    std::optional<Color> color;
    /// Relative to the label's font size, as is `rise`.
    float scale = 1;
    float rise = 0;
    /// Shown in place of the character.
    const Sprite* sprite = nullptr;

    bool operator==(const CharacterStyle&) const = default;
};

using SpriteFinder = std::function<const Sprite*(std::string_view name)>;

/// A text with its tags taken out, and one style for each character.
struct StyledText {
    std::u32string characters;
    std::vector<CharacterStyle> styles;

    void Clear();
    void Add(char32_t character, const CharacterStyle& style = {});
    void AddPlain(std::string_view utf8);
    /// Reads <color=#RRGGBB[AA]|name>, <size=40|+4|150%|1.5em>, <voffset=4|0.1em>, <sprite name=gold> and <br>.
    /// A tag that is not closed holds to the end; what is no such tag stays in the text as written.
    void AddMarkup(std::string_view source, float fontSize, const SpriteFinder& findSprite);
    void Capitalise();
};

} // namespace platform
