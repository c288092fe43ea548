/*
 * Converts JSON text to a node tree and back. Parsing is driven by the library's events: a value
 * goes into the innermost open container, and the start or end of a container grows or shrinks the
 * stack of open ones. Bad input surfaces as a DataError, which one entry point passes on and the
 * other turns into an empty result. Writing is a recursion over the tree that appends to a single
 * string.
 */
#include "platform/base/node.h"

#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "platform/base/text.h"

namespace platform {
namespace {

/// Builds a `Node` from the parser's events, without recursion.
class NodeBuilder final : public nlohmann::json::json_sax_t {
public:
    explicit NodeBuilder(int maxDepth) : m_maxDepth(maxDepth) {}

    Node TakeResult() { return std::move(m_root); }

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    // The parser also reports whole numbers too large for its integer types here. With no point or
    // exponent in its text, 99999999999999999999 is refused rather than rounded.
    bool number_float(double value, const std::string& text) override {
        if (text.find_first_of(".eE") == std::string::npos)
            throw DataError("a whole number beyond 64 bits");
        return Add(value);
    }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Node::MakeMap()); }
    bool start_array(std::size_t) override { return Open(Node::MakeArray()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    /// A double would hold a larger whole number only roughly.
    bool number_unsigned(std::uint64_t value) override {
        if (!std::in_range<std::int64_t>(value))
            throw DataError("a whole number beyond 64 bits");
        return Add(static_cast<std::int64_t>(value));
    }

    // One key is enough: the value or container that follows uses it before an inner map can bring
    // another.
    bool key(std::string& key) override {
        m_key = std::move(key);
        return true;
    }

    // The library's own message quotes the text, which may hold a secret.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw DataError(fmt::format("malformed JSON at byte {}", position));
    }

private:
    // Stores the value as the root, an array item or the member named by the last key, and returns
    // the stored node so that Open can point to it.
    Node& Place(Node value) {
        if (m_open.empty())
            return m_root = std::move(value);
        Node& parent = *m_open.back();
        return parent.IsArray() ? parent.Push(std::move(value)) : parent.Set(m_key, std::move(value));
    }

    bool Add(Node value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Node container) {
        // With a limit of 1, [1] is accepted and [[1]] throws; a limit of 0 leaves only plain
        // values.
        if (std::ssize(m_open) >= m_maxDepth)
            throw DataError("the JSON is nested too deeply");
        m_open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    int m_maxDepth;
    Node m_root;
    // These pointers into the tree stay valid because only the innermost container grows, and the
    // nodes it may move are already closed.
    std::vector<Node*> m_open;
    std::string m_key;
};

void WriteText(std::string& json, std::string_view text) {
    // The two strings are parallel: a character found in the first is written as a backslash and
    // the character at the same index in the second.
    constexpr std::string_view escaped = "\"\\\b\f\n\r\t";
    constexpr std::string_view escapes = "\"\\bfnrt";
    json += '"';
    for (const char letter : ToValidUtf8(text)) {
        if (const std::size_t index = escaped.find(letter); index != escaped.npos)
            json.append({'\\', escapes[index]});
        else if (static_cast<unsigned char>(letter) < ' ')
            json += fmt::format("\\u{:04x}", static_cast<int>(letter));
        else
            json += letter;
    }
    json += '"';
}

/// A fractional number keeps its kind: 2.0 is not written as 2.
void WriteFraction(std::string& json, double number) {
    // JSON has no infinity or NaN, so both become null, whose letters also keep the suffix below
    // from being added.
    const std::string text = std::isfinite(number) ? fmt::format("{}", number) : "null";
    json += text;
    if (text.find_first_not_of("-0123456789") == text.npos)
        json += ".0";
}

void Write(std::string& json, const Node& node);

void Write(std::string& json, const Node::Member& member) {
    WriteText(json, member.key);
    json += ':';
    Write(json, member.value);
}

template <typename Entries>
void WriteAll(std::string& json, char open, const Entries& entries, char close) {
    json += open;
    // Comparing addresses finds the first entry, and an empty container never reaches front().
    for (const auto& entry : entries) {
        if (&entry != &entries.front())
            json += ',';
        Write(json, entry);
    }
    json += close;
}

void Write(std::string& json, const Node& node) {
    if (node.IsMap())
        WriteAll(json, '{', node.Members(), '}');
    else if (node.IsArray())
        WriteAll(json, '[', node.Items(), ']');
    else if (node.IsText())
        WriteText(json, node.AsText());
    else if (node.IsInteger())
        json += std::to_string(node.AsInteger());
    else if (node.IsNumber())
        WriteFraction(json, node.AsNumber());
    else
        json += node.IsNull() ? "null" : node.AsBool() ? "true" : "false";
}

} // namespace

Node ParseJson(std::string_view text, int maxDepth) {
    NodeBuilder builder(maxDepth);
    // The result can be ignored because a syntax error throws from parse_error.
    nlohmann::json::sax_parse(text, &builder);
    return builder.TakeResult();
}

std::optional<Node> TryParseJson(std::string_view text, int maxDepth) {
    try {
        return ParseJson(text, maxDepth);
    } catch (const DataError&) {
        return std::nullopt;
    }
}

std::string WriteJson(const Node& node) {
    std::string json;
    Write(json, node);
    return json;
}

} // namespace platform
