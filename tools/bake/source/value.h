#pragma once

#include "platform/base/node.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "tools/bake/source/expression.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bake {

using namespace platform;

class Value;

/// The variables in reach: palette colours, parameters and loop counters. Adding one leaves the original as it was.
class Scope {
public:
    Scope With(std::string name, const Value& value) const;
    Scope With(std::string name, float number) const;
    /// Adds every entry of a map; each sees those before it.
    Scope WithAll(const Value& map) const;
    /// Adds the entries of `defaults`, each replaced by the entry of that name in `arguments` where there is one.
    Scope WithParameters(const Value& defaults, const Value& arguments) const;
    const Value* Find(std::string_view name) const;

private:
    struct Variable;
    std::shared_ptr<const Variable> m_newest;
};

/// A place in a source file, read with the variables that are in reach there. It may be absent, and then gives the
/// fallbacks.
class Value {
public:
    using Keys = std::vector<std::string_view>;

    Value() = default;
    /// The document must outlive every value read from it.
    explicit Value(const Node& document) : m_node(&document), m_place(&document) {}
    explicit Value(float number) : m_number(number) {}

    explicit operator bool() const { return m_node || m_number; }
    bool IsList() const;
    bool IsMap() const;

    Value operator[](std::string_view key) const;
    Value At(size_t index) const;
    /// Like `operator[]`, but an absent entry is an error.
    Value Required(std::string_view key) const;
    /// The items of a list; a single value is a list of one.
    std::vector<Value> Items() const;
    std::vector<std::pair<std::string, Value>> Entries() const;
    void AllowOnly(const Keys& keys) const;

    float Number() const;
    float Number(float fallback) const { return *this ? Number() : fallback; }
    /// A whole number from `least` up.
    int Count(int fallback, int least = 1) const;
    bool Flag(bool fallback = false) const;
    /// One number stands for all components.
    Vector2 Pair(Vector2 fallback = {}) const;
    Vector3 Triple(Vector3 fallback = {}) const;
    /// `{i}` in the text is replaced by the value of that expression.
    std::string Text() const;
    /// `wood`, `"#a06030"`, `wood*0.8` (darker) or `wood~bark` (a random mix).
    Color AsColor() const;
    bool IsColor() const;
    /// A plain copy with the variables filled in.
    Node ToNode() const;
    /// Reads other text, such as a key, as if it stood here.
    float Calculate(std::string_view expression) const;

    const Scope& Variables() const { return m_scope; }
    Dice Chance() const { return m_dice; }
    /// The same place, read with other variables and other luck.
    Value In(Scope scope, Dice dice) const;
    Value In(Scope scope) const { return In(std::move(scope), m_dice); }

    /// Throws a `DataError` with the file and line.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    Value Child(const Node* node, Dice dice) const;
    /// Like `Child`, but never the variable that the text names.
    Value Literal(const Node* node, Dice dice) const;
    Color ParseColor(std::string_view text) const;

    const Node* m_node = nullptr;
    std::optional<float> m_number;
    /// What errors point at: for an absent value, whatever should have held it.
    const Node* m_place = nullptr;
    Scope m_scope;
    Dice m_dice;
};

} // namespace bake
