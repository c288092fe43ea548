/*
 * Translates keys to and from names and SDL scancodes through one table, in which a row's position
 * is the key's value. Going from a key is a plain index; going to a key is a search from the first
 * row, and the position of the match becomes the key. The enum and the table must therefore change
 * together.
 */
#include "platform/input/keys.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/base/text.h"
#include "platform/input/internal/key_codes.h"

namespace platform {
namespace {

struct KeyCode {
    std::string_view name;
    SDL_Scancode scancode;
};

/// In the order of `Key`.
constexpr KeyCode k_keyCodes[] = {
    {"None", SDL_SCANCODE_UNKNOWN},
    {"A", SDL_SCANCODE_A},
    {"B", SDL_SCANCODE_B},
    {"C", SDL_SCANCODE_C},
    {"D", SDL_SCANCODE_D},
    {"E", SDL_SCANCODE_E},
    {"F", SDL_SCANCODE_F},
    {"G", SDL_SCANCODE_G},
    {"H", SDL_SCANCODE_H},
    {"I", SDL_SCANCODE_I},
    {"J", SDL_SCANCODE_J},
    {"K", SDL_SCANCODE_K},
    {"L", SDL_SCANCODE_L},
    {"M", SDL_SCANCODE_M},
    {"N", SDL_SCANCODE_N},
    {"O", SDL_SCANCODE_O},
    {"P", SDL_SCANCODE_P},
    {"Q", SDL_SCANCODE_Q},
    {"R", SDL_SCANCODE_R},
    {"S", SDL_SCANCODE_S},
    {"T", SDL_SCANCODE_T},
    {"U", SDL_SCANCODE_U},
    {"V", SDL_SCANCODE_V},
    {"W", SDL_SCANCODE_W},
    {"X", SDL_SCANCODE_X},
    {"Y", SDL_SCANCODE_Y},
    {"Z", SDL_SCANCODE_Z},
    {"Digit1", SDL_SCANCODE_1},
    {"Digit2", SDL_SCANCODE_2},
    {"Digit3", SDL_SCANCODE_3},
    {"Digit4", SDL_SCANCODE_4},
    {"Digit5", SDL_SCANCODE_5},
    {"Digit6", SDL_SCANCODE_6},
    {"Digit7", SDL_SCANCODE_7},
    {"Digit8", SDL_SCANCODE_8},
    {"Digit9", SDL_SCANCODE_9},
    {"Digit0", SDL_SCANCODE_0},
    {"F1", SDL_SCANCODE_F1},
    {"F2", SDL_SCANCODE_F2},
    {"F3", SDL_SCANCODE_F3},
    {"F4", SDL_SCANCODE_F4},
    {"F5", SDL_SCANCODE_F5},
    {"F6", SDL_SCANCODE_F6},
    {"F7", SDL_SCANCODE_F7},
    {"F8", SDL_SCANCODE_F8},
    {"F9", SDL_SCANCODE_F9},
    {"F10", SDL_SCANCODE_F10},
    {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Enter", SDL_SCANCODE_RETURN},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER},
    {"Space", SDL_SCANCODE_SPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Delete", SDL_SCANCODE_DELETE},
    {"Home", SDL_SCANCODE_HOME},
    {"End", SDL_SCANCODE_END},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"Left", SDL_SCANCODE_LEFT},
    {"Right", SDL_SCANCODE_RIGHT},
    {"Up", SDL_SCANCODE_UP},
    {"Down", SDL_SCANCODE_DOWN},
    {"LeftShift", SDL_SCANCODE_LSHIFT},
    {"RightShift", SDL_SCANCODE_RSHIFT},
    {"LeftControl", SDL_SCANCODE_LCTRL},
    {"RightControl", SDL_SCANCODE_RCTRL},
    {"LeftAlt", SDL_SCANCODE_LALT},
    {"RightAlt", SDL_SCANCODE_RALT},
};
// Catches a missing or surplus row, but not two rows in the wrong order: those would compile, and
// each key would get the other's name and scancode.
static_assert(std::size(k_keyCodes) == static_cast<std::size_t>(Key::Count));

// Turns the position of the first match into a key: the row of "B" is at offset 2, which is
// `Key::B`. No match gives `Key::None`, just as a match on the first row does.
template <typename Predicate>
Key FindKey(Predicate matches) {
    const auto* found = std::ranges::find_if(k_keyCodes, matches);
    return found == std::end(k_keyCodes) ? Key::None : static_cast<Key>(found - k_keyCodes);
}

} // namespace

// The key must be below `Key::Count`, as it indexes the table unchecked.
std::string_view KeyName(Key key) {
    return k_keyCodes[static_cast<std::size_t>(key)].name;
}

std::optional<Key> ParseKey(std::string_view name) {
    // The cast matters because `isdigit` is undefined for negative values, which a plain char can
    // have in UTF-8 text. "7" goes round once more as "Digit7", which is too long to come back
    // here.
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name.front())))
        return ParseKey("Digit" + std::string(name));
    const Key key = FindKey([&](const KeyCode& code) { return EqualsIgnoreCase(code.name, name); });
    // "None" is a name in the table too, so that text is refused like an unknown one.
    return key == Key::None ? std::nullopt : std::optional(key);
}

SDL_Scancode ToScancode(Key key) {
    return k_keyCodes[static_cast<std::size_t>(key)].scancode;
}

// No scancode has two rows, so this reverses `ToScancode` for every key. `SDL_SCANCODE_UNKNOWN`
// matches the first row and gives `Key::None`.
Key ToKey(SDL_Scancode scancode) {
    return FindKey([&](const KeyCode& code) { return code.scancode == scancode; });
}

} // namespace platform
