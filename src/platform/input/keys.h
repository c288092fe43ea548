#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// A key by its place on the keyboard, so that W, A, S and D form a cross on every layout.
// clang-format off
enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Enter, KeypadEnter, Space, Tab, Backspace, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
// clang-format on

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

/// The enumerator's name: "W", "Digit1", "LeftShift".
std::string_view KeyName(Key key);
/// The reverse of `KeyName`, in any letter case; "1" is read as "Digit1".
std::optional<Key> ParseKey(std::string_view name);

} // namespace platform
