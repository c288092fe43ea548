/*
 * Reads YAML in which a text may be a variable, an expression or a colour mix. A Value joins a
 * node with the scope and dice that hold there, and going down to an entry hands them on.
 * Expressions are worked out when a reader such as Number, Text or AsColor is called; names in
 * them lead to other Values, which have scopes of their own. Nodes are pointed to, not copied, and
 * an absent entry travels as an empty Value until a fallback or an error meets it.
 */
#include "tools/bake/source/value.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/text.h"

namespace bake {

// A link in a list that runs from the newest variable to the oldest. Scopes share their older
// links, so With adds one link, and a newer name hides an older one.
struct Scope::Variable {
    std::string name;
    Value value;
    std::shared_ptr<const Variable> older;
};

Scope Scope::With(std::string name, const Value& value) const {
    Scope wider;
    wider.m_newest = std::make_shared<const Variable>(Variable{std::move(name), value, m_newest});
    return wider;
}

Scope Scope::With(std::string name, float number) const {
    return With(std::move(name), Value(number));
}

Scope Scope::WithAll(const Value& map) const {
    return WithParameters(map, {});
}

Scope Scope::WithParameters(const Value& defaults, const Value& arguments) const {
    Scope scope = *this;
    // Arguments keep the scope they were written in, while a default sees the parameters before
    // it: with the defaults `width: 2` and `height: width * 2` and the argument `width: 3`, height
    // gives 6. Arguments that have no default are left out.
    for (const auto& [name, unused] : defaults.Entries())
        scope = scope.With(name, arguments[name] ? arguments[name] : defaults.In(scope)[name]);
    return scope;
}

const Value* Scope::Find(std::string_view name) const {
    for (const Variable* variable = m_newest.get(); variable; variable = variable->older.get())
        if (variable->name == name)
            return &variable->value;
    return nullptr;
}

bool Value::IsList() const {
    return m_node && m_node->IsArray();
}

bool Value::IsMap() const {
    return m_node && m_node->IsMap();
}

Value Value::Child(const Node* node, Dice dice) const {
    // A text that is just a variable's name becomes that variable, which may be a whole list or
    // map. It brings its own scope and dice, so one set to `0.8~1.2` does not roll anew for each
    // use.
    if (node && node->IsText())
        if (const Value* variable = m_scope.Find(node->AsText()))
            return *variable;
    return Literal(node, dice);
}

Value Value::Literal(const Node* node, Dice dice) const {
    Value child;
    // A YAML null counts as absent but still gives errors a place; a missing node borrows its
    // holder's.
    child.m_node = node && !node->IsNull() ? node : nullptr;
    child.m_place = node ? node : m_place;
    child.m_scope = m_scope;
    child.m_dice = dice;
    return child;
}

Value Value::operator[](std::string_view key) const {
    const Node* node = m_node ? m_node->Find(key) : nullptr;
    // A part, a node or a material may well be called the same as a colour.
    const bool holdsName = key == "use" || key == "name" || key == "material" || key == "text";
    // Forking by key ties the rolls to an entry's name, so adding a sibling does not disturb them.
    return holdsName ? Literal(node, m_dice) : Child(node, m_dice.Fork(key));
}

Value Value::At(size_t index) const {
    const bool exists = IsList() && index < m_node->Items().size();
    return Child(exists ? &m_node->Items()[index] : nullptr, m_dice.Fork(static_cast<uint32_t>(index)));
}

Value Value::Required(std::string_view key) const {
    Value value = (*this)[key];
    if (!value)
        Fail(fmt::format("'{}' is missing", key));
    return value;
}

std::vector<Value> Value::Items() const {
    if (!IsList())
        return *this ? std::vector{*this} : std::vector<Value>{};
    std::vector<Value> items;
    for (size_t i = 0; i < m_node->Items().size(); ++i)
        items.push_back(At(i));
    return items;
}

std::vector<std::pair<std::string, Value>> Value::Entries() const {
    std::vector<std::pair<std::string, Value>> entries;
    if (m_node)
        for (const Node::Member& member : m_node->Members())
            entries.emplace_back(member.key, (*this)[member.key]);
    return entries;
}

void Value::AllowOnly(const Keys& keys) const {
    if (!IsMap())
        Fail("expected a map");
    for (const auto& [key, value] : m_node->Members())
        if (std::ranges::count(keys, key) == 0)
            value.Fail(fmt::format("'{}' means nothing here; there are: {}", key, fmt::join(keys, ", ")));
}

float Value::Calculate(std::string_view expression) const {
    const VariableReader variables = [this](std::string_view name) {
        const Value* variable = m_scope.Find(name);
        if (!variable)
            Fail(fmt::format("there is no variable '{}'", name));
        return variable->Number();
    };
    try {
        return Evaluate(expression, variables, m_dice);
    } catch (const std::invalid_argument& error) {
        // The evaluator knows no file, so its error is thrown again with this value's place.
        Fail(error.what());
    }
}

float Value::Number() const {
    if (m_number)
        return *m_number;
    if (!m_node)
        Fail("a number is missing");
    if (m_node->IsBool())
        return m_node->AsBool() ? 1 : 0;
    return m_node->IsText() ? Calculate(m_node->AsText()) : m_node->AsFloat();
}

int Value::Count(int fallback, int least) const {
    const int count = *this ? RoundToInt(Number()) : fallback;
    // The fallback is checked too: with `least` 1, an absent value and a fallback of 0 fail.
    if (count < least)
        Fail(fmt::format("must be at least {}", least));
    return count;
}

bool Value::Flag(bool fallback) const {
    return *this ? IsList() || Number() != 0 : fallback;
}

Vector2 Value::Pair(Vector2 fallback) const {
    if (!IsList())
        return *this ? Vector2::One() * Number() : fallback;
    if (m_node->Items().size() != 2)
        Fail("expected two numbers");
    // At gives each item its own dice, so `[0~1, 0~1]` rolls twice, while a single `0~1` fills
    // both components with one roll.
    return {At(0).Number(), At(1).Number()};
}

Vector3 Value::Triple(Vector3 fallback) const {
    if (!IsList())
        return *this ? Vector3::One() * Number() : fallback;
    if (m_node->Items().size() != 3)
        Fail("expected three numbers");
    return {At(0).Number(), At(1).Number(), At(2).Number()};
}

std::string Value::Text() const {
    if (!m_node || !m_node->IsText())
        return fmt::format("{}", Number());
    std::string text = m_node->AsText();
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        // For `a{i}b`, `open` is 1 and `length` is 2: three characters are replaced, and the
        // expression is the one character between the braces.
        const size_t length = text.find('}', open) - open;
        text.replace(open, length + 1, fmt::format("{}", Calculate(text.substr(open + 1, length - 1))));
    }
    return text;
}

bool Value::IsColor() const {
    if (!m_node || !m_node->IsText())
        return false;
    const std::string_view text = m_node->AsText();
    // Only the part before the first operator is looked up: `wood*0.8` is a colour if `wood` is,
    // and `width*2` is not when `width` is a number.
    const Value* variable = m_scope.Find(Trim(text.substr(0, text.find_first_of("*~"))));
    return text.starts_with('#') || (variable && variable->IsColor());
}

Color Value::AsColor() const {
    if (!m_node || !m_node->IsText())
        Fail("expected a colour");
    return ParseColor(m_node->AsText());
}

Color Value::ParseColor(std::string_view text) const {
    // `*` is split off before `~`, so `wood~bark*0.8` darkens the whole mix, and `wood*0.8~1.2`
    // scales wood by a random factor. Alpha is left out of the scaling.
    if (const size_t times = text.find('*'); times != std::string_view::npos) {
        const Color color = ParseColor(text.substr(0, times));
        return (color * Calculate(text.substr(times + 1))).WithAlpha(color.a);
    }
    if (const size_t mix = text.find('~'); mix != std::string_view::npos)
        return Lerp(ParseColor(text.substr(0, mix)), ParseColor(text.substr(mix + 1)), m_dice.Roll());
    if (const Value* variable = m_scope.Find(Trim(text)))
        return variable->AsColor();
    const std::optional<Color> color = Color::FromHex(Trim(text));
    if (!color)
        Fail(fmt::format("there is no colour '{}'", text));
    return *color;
}

Node Value::ToNode() const {
    // Whole numbers stay whole, so that a counter can fill an integer field.
    if (m_number)
        return *m_number == Round(*m_number) ? Node(RoundToInt(*m_number)) : Node(*m_number);
    if (!m_node)
        return {};
    // Children go through Literal, not Child, so that their texts arrive here as written: the name
    // of a colour stays a name, other variables are copied in, and `width * 2` without braces
    // stays text.
    Node copy;
    if (IsList())
        for (const Node& item : m_node->Items())
            copy.Push(Literal(&item, m_dice).ToNode());
    else if (IsMap())
        for (const auto& [key, value] : m_node->Members())
            copy.Set(key, Literal(&value, m_dice).ToNode());
    else if (!m_node->IsText())
        copy = *m_node;
    else if (const Value* variable = m_scope.Find(m_node->AsText()); variable && !variable->IsColor())
        copy = variable->ToNode();
    else
        copy = Text();
    return copy;
}

Value Value::In(Scope scope, Dice dice) const {
    Value moved = *this;
    moved.m_scope = std::move(scope);
    moved.m_dice = dice;
    return moved;
}

void Value::Fail(std::string_view problem) const {
    if (m_place)
        m_place->Fail(problem);
    throw DataError(std::string(problem));
}

} // namespace bake
