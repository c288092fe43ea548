#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// Malformed or mistyped data: one problem or several, each starting with the file and line where those are known.
/// `what()` has them one a line.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& problem) : DataError(std::vector{problem}) {}
    explicit DataError(const char* problem) : DataError(std::string(problem)) {}
    explicit DataError(std::vector<std::string> problems);

    const std::vector<std::string>& Problems() const { return *m_problems; }
    /// The same problems, each said to lie within `where`, such as "in 'damage'".
    DataError Within(std::string_view where) const;

private:
    // Shared, so that copying the error cannot throw.
    std::shared_ptr<const std::vector<std::string>> m_problems;
};

/// A value of JSON or YAML. Maps keep their order, and 64-bit integers stay exact.
class Node {
public:
    struct Member;
    using Array = std::vector<Node>;
    using Map = std::vector<Member>;

    Node();
    Node(std::nullptr_t) : Node() {}
    Node(bool value);
    template <std::integral T>
    Node(T value) : Node(static_cast<std::int64_t>(value)) {}
    Node(std::int64_t value);
    /// Keeps the float's shortest decimal form, so that 0.1f is written as 0.1.
    Node(float value);
    Node(double value);
    Node(std::string text);
    Node(std::string_view text) : Node(std::string(text)) {}
    Node(const char* text) : Node(std::string(text)) {}
    /// Any other pointer would silently become a bool.
    Node(const void*) = delete;

    Node(const Node&);
    Node(Node&&) noexcept;
    Node& operator=(Node other) noexcept;
    ~Node();

    static Node MakeArray(Array items = {});
    static Node MakeMap(std::initializer_list<Member> members);
    static Node MakeMap();

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(m_value); }
    bool IsText() const { return std::holds_alternative<std::string>(m_value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_value); }
    bool IsMap() const { return std::holds_alternative<Map>(m_value); }

    // Each of these throws `DataError` when the value is of another kind.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;
    float AsFloat() const { return static_cast<float>(AsNumber()); }
    const std::string& AsText() const;
    const Array& Items() const;
    Array& Items();
    const Map& Members() const;
    Map& Members();

    /// Null when this is no map or lacks the key.
    const Node* Find(std::string_view key) const;
    Node* Find(std::string_view key);
    /// A null node when this is no map or lacks the key.
    const Node& operator[](std::string_view key) const;
    /// Adds or replaces a member; a null node becomes a map.
    Node& Set(std::string_view key, Node value);
    /// Removes a member and hands it over.
    std::optional<Node> Take(std::string_view key);
    /// Appends an item; a null node becomes an array.
    Node& Push(Node item);

    void SetSource(std::shared_ptr<const std::string> file, int line);
    void CopySource(const Node& other) { SetSource(other.m_file, other.m_line); }
    /// 0 without a source.
    int Line() const { return m_line; }
    /// "file:line", or empty.
    std::string Source() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    /// Compares values; the source does not count, the order of members does.
    bool operator==(const Node& other) const;

private:
    template <typename T>
    const T& As(const char* expected) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Map> m_value;
    std::shared_ptr<const std::string> m_file;
    int m_line = 0;
};

struct Node::Member {
    std::string key;
    Node value;

    bool operator==(const Member&) const = default;
};

constexpr int k_defaultMaxJsonDepth = 64;

/// Throws `DataError` on bad syntax and on deeper nesting than `maxDepth`.
Node ParseJson(std::string_view text, int maxDepth = k_defaultMaxJsonDepth);
std::optional<Node> TryParseJson(std::string_view text, int maxDepth = k_defaultMaxJsonDepth);
/// Compact. A number that is not finite is written as null.
std::string WriteJson(const Node& node);

/// A compact binary form of a node and its lines, which reads back many times faster than its text parses.
std::string WriteBinary(const Node& node);
/// Nothing unless `bytes` is such a form, whole. Every node with a line has `file` as its file.
std::optional<Node> ReadBinary(std::string_view bytes, const std::shared_ptr<const std::string>& file);

} // namespace platform
