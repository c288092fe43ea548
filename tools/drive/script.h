#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

/// A command that cannot do what its line says.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The words after a command's name, taken from left to right. A missing or malformed one throws.
class Arguments {
public:
    explicit Arguments(std::string_view text) : m_rest(text) {}

    std::string_view Word();
    float Number();
    float NumberOr(float fallback) { return IsEmpty() ? fallback : Number(); }
    /// All that is left, spaces included.
    std::string_view Rest();
    bool IsEmpty() const;

private:
    std::string_view m_rest;
};

} // namespace tools
