/*
 * Implements a tree of JSON-like values, each of which may remember the file and line it came
 * from. Typed access goes through one checked accessor, which reports a mismatch through `Fail`
 * with that source. Lookups by key tolerate missing members, while edits turn a null node into the
 * container they need.
 */
#include "platform/base/node.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>
#include <fmt/ranges.h>

#include "platform/base/text.h"

namespace platform {

// Defaulted here because `Member`, which the variant's map holds, is still incomplete inside the
// class.
Node::Node() = default;
Node::Node(bool value) : m_value(value) {}
Node::Node(std::int64_t value) : m_value(value) {}
// Going through the shortest text turns 0.1f into the double 0.1, not 0.10000000149011612. If that
// text does not parse, the float is simply widened.
Node::Node(float value) : m_value(ParseNumber(fmt::format("{}", value)).value_or(value)) {}
Node::Node(double value) : m_value(value) {}
Node::Node(std::string text) : m_value(std::move(text)) {}
Node::Node(const Node&) = default;
Node::Node(Node&&) noexcept = default;
Node::~Node() = default;

// By value, so that a node can be assigned one of its own descendants.
Node& Node::operator=(Node other) noexcept {
    m_value = std::move(other.m_value);
    // The source travels with the value, so assigning a node built in code clears the old file and
    // line.
    SetSource(std::move(other.m_file), other.m_line);
    return *this;
}

Node Node::MakeArray(Array items) {
    Node node;
    node.m_value = std::move(items);
    return node;
}

Node Node::MakeMap(std::initializer_list<Member> members) {
    Node node;
    node.m_value = Map(members);
    return node;
}

Node Node::MakeMap() {
    return MakeMap({});
}

template <typename T>
const T& Node::As(const char* expected) const {
    if (const T* value = std::get_if<T>(&m_value))
        return *value;
    // `Fail` does not return, so no value is needed after it.
    Fail(fmt::format("expected {}", expected));
}

bool Node::AsBool() const {
    return As<bool>("true or false");
}

std::int64_t Node::AsInteger() const {
    return As<std::int64_t>("a whole number");
}

double Node::AsNumber() const {
    // Whole numbers pass as numbers, though beyond 2^53 the double may be rounded. The reverse
    // does not hold: `AsInteger` rejects a stored 2.0.
    return IsInteger() ? static_cast<double>(AsInteger()) : As<double>("a number");
}

const std::string& Node::AsText() const {
    return As<std::string>("a text");
}

const Node::Array& Node::Items() const {
    return As<Array>("a list");
}

Node::Array& Node::Items() {
    // Casting const away is sound because this overload runs only on a node that is not const.
    return const_cast<Array&>(std::as_const(*this).Items());
}

const Node::Map& Node::Members() const {
    return As<Map>("a map");
}

Node::Map& Node::Members() {
    return const_cast<Map&>(std::as_const(*this).Members());
}

const Node* Node::Find(std::string_view key) const {
    if (!IsMap())
        return nullptr;
    // A linear search in member order; if a key occurs twice, the first wins.
    const auto found = std::ranges::find(Members(), key, &Member::key);
    return found == Members().end() ? nullptr : &found->value;
}

Node* Node::Find(std::string_view key) {
    return const_cast<Node*>(std::as_const(*this).Find(key));
}

const Node& Node::operator[](std::string_view key) const {
    // One shared null stands in for whatever is missing, so node["a"]["b"] can be chained without
    // checks.
    static const Node null;
    const Node* found = Find(key);
    return found ? *found : null;
}

// An existing member keeps its position. On a value that is neither null nor a map, `Members`
// throws. The returned reference lasts only until the map's storage changes.
Node& Node::Set(std::string_view key, Node value) {
    if (IsNull())
        m_value = Map();
    if (Node* existing = Find(key))
        return *existing = std::move(value);
    Members().push_back({std::string(key), std::move(value)});
    return Members().back().value;
}

std::optional<Node> Node::Take(std::string_view key) {
    Node* found = Find(key);
    if (!found)
        return std::nullopt;
    // Only the value is moved out, so the key is still there for the search that erases the
    // member.
    Node taken = std::move(*found);
    Members().erase(std::ranges::find(Members(), key, &Member::key));
    return taken;
}

Node& Node::Push(Node item) {
    if (IsNull())
        m_value = Array();
    return Items().emplace_back(std::move(item));
}

void Node::SetSource(std::shared_ptr<const std::string> file, int line) {
    m_file = std::move(file);
    m_line = line;
}

std::string Node::Source() const {
    return m_file ? fmt::format("{}:{}", *m_file, m_line) : std::string();
}

DataError::DataError(std::vector<std::string> problems)
    : std::runtime_error(fmt::format("{}", fmt::join(problems, "\n"))),
      m_problems(std::make_shared<const std::vector<std::string>>(std::move(problems))) {}

// With "in 'damage'", the problem "expected a number" becomes "expected a number, in 'damage'".
DataError DataError::Within(std::string_view where) const {
    std::vector<std::string> problems;
    for (const std::string& problem : Problems())
        problems.push_back(fmt::format("{}, {}", problem, where));
    return DataError(std::move(problems));
}

void Node::Fail(std::string_view problem) const {
    throw DataError(m_file ? fmt::format("{}: {}", Source(), problem) : std::string(problem));
}

bool Node::operator==(const Node& other) const {
    // Kinds must match as well as values: a whole 1 does not equal 1.0.
    return m_value == other.m_value;
}

} // namespace platform
