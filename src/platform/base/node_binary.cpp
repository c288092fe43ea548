/*
 * Turns a node tree into a compact byte string and back. Both sides walk the tree depth first, and
 * each node is a kind byte, its source line and then a payload that depends on the kind. The two
 * classes must mirror each other field for field, since nothing in the bytes marks where a field
 * begins. The reader keeps one position that moves forward through the input, and a failure at any
 * depth makes the whole read return nothing.
 */
#include <bit>
#include <cstring>

#include "platform/base/node.h"

namespace platform {
namespace {

constexpr std::string_view k_magic = "SVN1";

// These values are stored as bytes, so reordering them would change the meaning of data already
// written.
enum class Kind : std::uint8_t { Null, False, True, Integer, Number, Text, Array, Map };

class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}

    void Write(const Node& node) {
        WriteKind(node);
        // A negative line is stored as 0, for which the reader sets no source.
        WriteCount(static_cast<std::uint64_t>(std::max(node.Line(), 0)));
        if (node.IsInteger()) {
            WriteFixed(std::bit_cast<std::uint64_t>(node.AsInteger()));
        } else if (node.IsNumber()) {
            WriteFixed(std::bit_cast<std::uint64_t>(node.AsNumber()));
        } else if (node.IsText()) {
            WriteText(node.AsText());
        } else if (node.IsArray()) {
            WriteCount(node.Items().size());
            for (const Node& item : node.Items())
                Write(item);
        } else if (node.IsMap()) {
            WriteCount(node.Members().size());
            for (const Node::Member& member : node.Members()) {
                WriteText(member.key);
                Write(member.value);
            }
        }
    }

private:
    // Integer is tested before Number here and in Write, so the kind byte and the payload agree
    // even for a node that answers yes to both.
    void WriteKind(const Node& node) {
        Kind kind = Kind::Null;
        if (node.IsBool())
            kind = node.AsBool() ? Kind::True : Kind::False;
        else if (node.IsInteger())
            kind = Kind::Integer;
        else if (node.IsNumber())
            kind = Kind::Number;
        else if (node.IsText())
            kind = Kind::Text;
        else if (node.IsArray())
            kind = Kind::Array;
        else if (node.IsMap())
            kind = Kind::Map;
        m_out.push_back(static_cast<char>(kind));
    }

    // Seven bits go in each byte, lowest first, and the top bit says that more follow. 300 becomes
    // 0xAC 0x02: the low bits 0x2C with the flag, then 2. Zero still takes one byte, which is why
    // the test comes last.
    void WriteCount(std::uint64_t count) {
        do {
            const auto low = static_cast<std::uint8_t>(count & 0x7f);
            count >>= 7;
            m_out.push_back(static_cast<char>(count ? low | 0x80 : low));
        } while (count);
    }

    // The lowest byte goes first, whatever the machine's own byte order.
    void WriteFixed(std::uint64_t bits) {
        for (int byte = 0; byte < 8; ++byte)
            m_out.push_back(static_cast<char>((bits >> (8 * byte)) & 0xff));
    }

    void WriteText(std::string_view text) {
        WriteCount(text.size());
        m_out.append(text);
    }

    std::string& m_out;
};

/// Fails on anything short or out of place rather than trusting the file.
class Reader {
public:
    Reader(std::string_view bytes, const std::shared_ptr<const std::string>& file) : m_bytes(bytes), m_file(file) {}

    bool AtEnd() const { return m_at == m_bytes.size(); }

    std::optional<Node> Read(int depth = 0) {
        std::uint8_t kind = 0;
        std::uint64_t line = 0;
        // The root has depth 0, so 256 levels below it are accepted; the limit bounds the
        // recursion that nested input can cause. The line check keeps the later cast to int in
        // range.
        if (depth > k_deepest || !ReadByte(kind) || !ReadCount(line) || line > INT32_MAX)
            return std::nullopt;
        std::optional<Node> node = ReadValue(static_cast<Kind>(kind), depth);
        if (node && line > 0)
            node->SetSource(m_file, static_cast<int>(line));
        return node;
    }

private:
    static constexpr int k_deepest = 256;

    std::optional<Node> ReadValue(Kind kind, int depth) {
        std::uint64_t bits = 0;
        switch (kind) {
        case Kind::Null: return Node();
        case Kind::False: return Node(false);
        case Kind::True: return Node(true);
        case Kind::Integer:
            return ReadFixed(bits) ? std::optional(Node(std::bit_cast<std::int64_t>(bits))) : std::nullopt;
        case Kind::Number: return ReadFixed(bits) ? std::optional(Node(std::bit_cast<double>(bits))) : std::nullopt;
        case Kind::Text: {
            std::string text;
            return ReadText(text) ? std::optional(Node(std::move(text))) : std::nullopt;
        }
        case Kind::Array: return ReadArray(depth);
        case Kind::Map: return ReadMap(depth);
        }
        // A kind byte outside the enumeration matches no case and ends here.
        return std::nullopt;
    }

    std::optional<Node> ReadArray(int depth) {
        std::uint64_t count = 0;
        // An item takes at least two bytes, its kind and its line, so a count above the bytes left
        // cannot be met. Testing it first also bounds the reservation.
        if (!ReadCount(count) || count > Left())
            return std::nullopt;
        Node::Array items;
        items.reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            std::optional<Node> item = Read(depth + 1);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return Node::MakeArray(std::move(items));
    }

    std::optional<Node> ReadMap(int depth) {
        std::uint64_t count = 0;
        if (!ReadCount(count) || count > Left())
            return std::nullopt;
        Node map = Node::MakeMap();
        map.Members().reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string key;
            if (!ReadText(key))
                return std::nullopt;
            std::optional<Node> value = Read(depth + 1);
            if (!value)
                return std::nullopt;
            // Members are appended without looking for an equal key, so their order and any
            // duplicates survive.
            map.Members().push_back({std::move(key), std::move(*value)});
        }
        return map;
    }

    std::size_t Left() const { return m_bytes.size() - m_at; }

    bool ReadByte(std::uint8_t& byte) {
        if (AtEnd())
            return false;
        byte = static_cast<std::uint8_t>(m_bytes[m_at++]);
        return true;
    }

    // Ten bytes are the most a 64-bit count needs, at shifts 0 to 63; a tenth that still asks for
    // more is refused.
    bool ReadCount(std::uint64_t& count) {
        count = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t byte = 0;
            if (!ReadByte(byte))
                return false;
            count |= std::uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }

    bool ReadFixed(std::uint64_t& bits) {
        if (Left() < 8)
            return false;
        bits = 0;
        for (int byte = 0; byte < 8; ++byte)
            bits |= std::uint64_t(static_cast<std::uint8_t>(m_bytes[m_at++])) << (8 * byte);
        return true;
    }

    bool ReadText(std::string& text) {
        std::uint64_t size = 0;
        if (!ReadCount(size) || size > Left())
            return false;
        text.assign(m_bytes.substr(m_at, size));
        m_at += size;
        return true;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
    // A reference to the caller's pointer, so a reader must not outlive it.
    const std::shared_ptr<const std::string>& m_file;
};

} // namespace

std::string WriteBinary(const Node& node) {
    std::string out(k_magic);
    Writer(out).Write(node);
    return out;
}

std::optional<Node> ReadBinary(std::string_view bytes, const std::shared_ptr<const std::string>& file) {
    if (!bytes.starts_with(k_magic))
        return std::nullopt;
    Reader reader(bytes.substr(k_magic.size()), file);
    std::optional<Node> node = reader.Read();
    // Bytes left over after the root make the whole input invalid.
    return node && reader.AtEnd() ? node : std::nullopt;
}

} // namespace platform
