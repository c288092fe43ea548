/*
 * Works out an expression in one pass, reading and calculating together, with no syntax tree.
 * Evaluate makes a Parser for one text; Whole starts at the loosest operators, Binary goes down
 * level by level to Operand, and brackets lead back to the loosest. Names are asked of the
 * caller's reader, and `~` rolls a fork of the given dice. A roll changes nothing in the dice, so
 * the same text, variables and dice give the same result.
 */
#include "tools/bake/source/expression.h"

#include "platform/math/scalar.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace bake {
namespace {

/// Binary operators, from the loosest binding to the tightest.
constexpr std::array<std::string_view, 4> k_precedence{"<>=", "~", "+-", "*/%"};

class Parser {
public:
    Parser(std::string_view text, const VariableReader& variables, Dice dice)
        : m_text(text), m_variables(variables), m_dice(dice) {}

    float Whole() {
        const float value = Binary(0);
        if (Peek() != '\0' || !std::isfinite(value))
            Fail();
        return value;
    }

private:
    // Handles the operators of one level and leaves tighter ones to the next, so `2 + 3 * 4`
    // multiplies first. The loop groups from the left: `10 - 4 - 3` is 6 - 3 = 3. At the end of
    // the text Peek gives '\0', which is in no level, so the loop stops.
    float Binary(size_t level) {
        if (level == k_precedence.size())
            return Operand();
        float left = Binary(level + 1);
        while (k_precedence[level].find(Peek()) != std::string_view::npos) {
            const char operation = m_text[m_at++];
            left = Apply(operation, left, Binary(level + 1));
        }
        return left;
    }

    float Apply(char operation, float a, float b) const {
        switch (operation) {
        case '<': return a < b ? 1 : 0;
        case '>': return a > b ? 1 : 0;
        case '=': return a == b ? 1 : 0;
        // The salt is the position reached after the right operand, so two ranges in one
        // expression roll apart.
        case '~': return m_dice.Fork(static_cast<uint32_t>(m_at)).Roll(a, b);
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': return a / b;
        // The remainder takes the sign of `b`: -1 % 4 is -1 - 4 * floor(-0.25) = 3.
        default: return a - b * std::floor(a / b);
        }
    }

    float Operand() {
        if (Take('-'))
            return -Operand();
        if (Take('('))
            return RestOfBrackets();
        if (std::isalpha(static_cast<unsigned char>(Peek()))) {
            const std::string_view name = Name();
            return Take('(') ? Call(name, RestOfBrackets()) : m_variables(name);
        }
        // The Take calls above have moved past any blanks, which from_chars would not skip. A
        // missing operand, as in `2 *`, fails here.
        float number = 0;
        const auto [end, error] = std::from_chars(m_text.data() + m_at, m_text.data() + m_text.size(), number);
        if (error != std::errc())
            Fail();
        m_at = static_cast<size_t>(end - m_text.data());
        return number;
    }

    float RestOfBrackets() {
        const float value = Binary(0);
        if (!Take(')'))
            Fail();
        return value;
    }

    float Call(std::string_view function, float x) const {
        if (function == "sin")
            return std::sin(x * platform::k_degreesToRadians);
        if (function == "cos")
            return std::cos(x * platform::k_degreesToRadians);
        if (function == "abs")
            return std::abs(x);
        if (function == "sqrt")
            return std::sqrt(x);
        if (function == "floor")
            return std::floor(x);
        Fail();
    }

    std::string_view Name() {
        const size_t start = m_at;
        while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_'))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    char Peek() {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }

    bool Take(char expected) {
        const bool found = Peek() == expected;
        m_at += found ? 1 : 0;
        return found;
    }

    [[noreturn]] void Fail() const { throw std::invalid_argument(fmt::format("cannot work out '{}'", m_text)); }

    std::string_view m_text;
    const VariableReader& m_variables;
    Dice m_dice;
    size_t m_at = 0;
};

} // namespace

Dice Dice::Fork(uint32_t salt) const {
    // Without the + 1, seed 0 with salt 0 would stay 0 through every step below.
    uint32_t mixed = m_seed * 0x9E3779B1u + salt + 1;
    mixed = (mixed ^ (mixed >> 16)) * 0x85EBCA6Bu;
    mixed = (mixed ^ (mixed >> 13)) * 0xC2B2AE35u;
    Dice fork;
    fork.m_seed = mixed ^ (mixed >> 16);
    return fork;
}

Dice Dice::Fork(std::string_view salt) const {
    Dice fork = *this;
    for (const char letter : salt)
        fork = fork.Fork(static_cast<unsigned char>(letter));
    return fork;
}

float Dice::Roll(float low, float high) const {
    // The top 24 bits fit a float exactly. Seed 0, as in fresh dice, gives `low`; seed 0x80000000
    // gives 2^23 / 2^24, so `0.8~1.2` yields 1.0.
    constexpr float k_steps = 1 << 24;
    return low + (high - low) * static_cast<float>(m_seed >> 8) / k_steps;
}

float Evaluate(std::string_view expression, const VariableReader& variables, Dice dice) {
    return Parser(expression, variables, dice).Whole();
}

} // namespace bake
