/*
 * Turns YAML text into a `Node` tree and keeps parsed files in a binary cache. The parser sends
 * events to `NodeBuilder`, which holds the unfinished arrays and maps on a stack; each finished
 * value goes through `Add`, which puts it into the innermost open container or makes it the root.
 * `LoadYaml` consults the cache first and falls back on `ParseYaml`, storing the result for the
 * next load.
 */
#include "platform/base/yaml.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "platform/base/files.h"
#include "platform/base/text.h"

namespace platform {
namespace {

/// Raised whenever parsing or the binary form changes, so that no start reads what another version parsed.
constexpr std::string_view k_parsedVersion = "1";

// Gives an unquoted scalar its type. Integers are tried before numbers, so that "12" stays an
// integer, and a number that is not finite remains text.
Node ReadPlainScalar(const std::string& text) {
    if (text == "true" || text == "false")
        return text == "true";
    if (const auto integer = ParseInteger(text))
        return *integer;
    if (const auto number = ParseNumber(text); number && std::isfinite(*number))
        return *number;
    return text;
}

/// Builds a `Node` straight from the parser's events, which is several times faster than through the library's tree.
class NodeBuilder final : public YAML::EventHandler {
public:
    explicit NodeBuilder(std::string_view fileName) : m_file(std::make_shared<const std::string>(fileName)) {}

    Node TakeResult() { return std::move(m_root); }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(At(mark, {}), anchor); }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // An anchor is registered by `Add`, which for a container runs only when it closes. An
        // alias inside the container it names therefore finds no entry here.
        if (!m_anchors.contains(anchor))
            At(mark, {}).Fail("an alias refers to a value that holds it");
        Add(m_anchors[anchor], YAML::NullAnchor);
    }

    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        // The parser tags an unquoted scalar "?". Quoted text such as "12" in quotes stays text,
        // and so does a key: `true: 1` has the key "true", not a boolean.
        const bool isPlainValue = tag == "?" && !IsExpectingKey();
        Add(At(mark, isPlainValue ? ReadPlainScalar(text) : Node(text)), anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        m_open.push_back({At(mark, Node::MakeArray()), anchor});
    }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        m_open.push_back({At(mark, Node::MakeMap()), anchor});
    }

private:
    // An array or map that has not ended yet. For a map, `key` is set between reading a key and
    // its value, which is how the two are told apart.
    struct Container {
        Node node;
        YAML::anchor_t anchor;
        std::optional<Node> key;
    };

    Node At(const YAML::Mark& mark, Node node) const {
        // The parser counts lines from 0, messages from 1.
        node.SetSource(m_file, mark.line + 1);
        return node;
    }

    bool IsExpectingKey() const { return !m_open.empty() && m_open.back().node.IsMap() && !m_open.back().key; }

    void Close() {
        Container closed = std::move(m_open.back());
        // The container leaves the stack before it is added, so that `Add` sees its parent as the
        // innermost one.
        m_open.pop_back();
        Add(std::move(closed.node), closed.anchor);
    }

    void Add(Node node, YAML::anchor_t anchor) {
        // The anchored copy is made first, since the branches below move the node away.
        if (anchor != YAML::NullAnchor)
            m_anchors[anchor] = node;
        if (m_open.empty())
            m_root = std::move(node);
        else if (IsExpectingKey())
            m_open.back().key = std::move(node);
        else if (m_open.back().node.IsArray())
            m_open.back().node.Push(std::move(node));
        else
            AddMember(m_open.back(), std::move(node));
    }

    static void AddMember(Container& map, Node value) {
        // Emptying the key makes the map expect a key again at the next event.
        const Node key = *std::exchange(map.key, std::nullopt);
        // The failure is raised on the second key, so it points at the repetition and not at the
        // first use.
        if (map.node.Find(key.AsText()))
            key.Fail(fmt::format("'{}' is given twice", key.AsText()));
        // The value takes its key's position. Without this, a value that came through an alias
        // would point at its anchor instead of the member that uses it.
        value.CopySource(key);
        map.node.Members().push_back({key.AsText(), std::move(value)});
    }

    std::shared_ptr<const std::string> m_file;
    Node m_root;
    std::vector<Container> m_open;
    std::map<YAML::anchor_t, Node> m_anchors;
};

} // namespace

Node ParseYaml(std::string_view text, std::string_view fileName) {
    std::istringstream stream{std::string(text)};
    NodeBuilder builder(fileName);
    try {
        // Only the first document of the text is read. Text without one sends no events and yields
        // a default `Node`.
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        throw DataError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
    return builder.TakeResult();
}

Node LoadYaml(const std::filesystem::path& file, const std::filesystem::path& parsedFolder) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text)
        throw DataError(fmt::format("{}: cannot be read", file.string()));
    if (parsedFolder.empty())
        return ParseYaml(*text, file.string());

    // Parsing is most of a start's work; the parsed form of the same text reads back many times faster.
    const auto name = std::make_shared<const std::string>(file.string());
    // The version, the name and the whole text all go into the key, so a change to any of them
    // leads away from the earlier result.
    const CacheEntry entry(parsedFolder, *name, fmt::format("{}\n{}\n{}", k_parsedVersion, *name, *text), ".node");
    // No usable binary form is no error: the text is simply parsed below.
    if (std::optional<Node> node = ReadBinary(entry.Read().Bytes(), name))
        return std::move(*node);
    Node node = ParseYaml(*text, *name);
    // Reached only when parsing succeeded, so a file with an error is parsed, and reported, again
    // at the next load.
    entry.Write(WriteBinary(node));
    return node;
}

} // namespace platform
