#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "protocol/link.h"

#include <bit>
#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

// The encoding: numbers are little-endian, text and lists follow their 16-bit length, a variant follows the
// byte of its index, and a record is the fields that it names in `WIRE_FIELDS`, in that order.

/// Names the fields of a record that travel.
#define WIRE_FIELDS(...)                                                                                               \
    auto WireFields() {                                                                                                \
        return std::tie(__VA_ARGS__);                                                                                  \
    }                                                                                                                  \
    auto WireFields() const {                                                                                          \
        return std::tie(__VA_ARGS__);                                                                                  \
    }

namespace protocol {

template <class T>
concept WireRecord = requires(T record) { record.WireFields(); };

/// An enum that can be read declares `LastOf(E)` beside itself, so that no other number ever becomes one.
template <class T>
concept WireEnum = std::is_enum_v<T> && requires(T value) { LastOf(value); };

template <class T>
concept WireInteger = std::integral<T> && !std::same_as<T, bool>;

/// Appends to a buffer. Throws `std::length_error` for a text or list of more than 65,535 elements.
class Writer {
public:
    explicit Writer(Bytes& bytes) : m_bytes(bytes) {}

    template <WireInteger T>
    void Write(T value) {
        for (size_t byte = 0; byte < sizeof(T); ++byte)
            m_bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * byte)));
    }
    void Write(std::same_as<bool> auto value) { Write(static_cast<uint8_t>(value)); }
    void Write(WireEnum auto value) { Write(static_cast<uint8_t>(value)); }
    void Write(std::monostate) {}
    void Write(float value);
    void Write(std::string_view text);
    void Write(ByteView bytes);
    void Write(const platform::Vector3& vector);
    void Write(const platform::Quaternion& rotation);

    template <class T>
    void Write(const std::vector<T>& list) {
        WriteLength(list.size());
        for (const T& element : list)
            Write(element);
    }

    template <class Key, class T>
    void Write(const std::map<Key, T, std::less<>>& map) {
        WriteLength(map.size());
        for (const auto& [key, value] : map) {
            Write(key);
            Write(value);
        }
    }

    template <class... Ts>
    void Write(const std::variant<Ts...>& variant) {
        Write(static_cast<uint8_t>(variant.index()));
        std::visit([&](const auto& alternative) { Write(alternative); }, variant);
    }

    void Write(const WireRecord auto& record) {
        std::apply([&](const auto&... fields) { (Write(fields), ...); }, record.WireFields());
    }

private:
    void WriteLength(size_t length);

    Bytes& m_bytes;
};

/// Reads untrusted bytes. The first fault fails the reader for good, and what it reads from then on means nothing:
/// read everything, then ask `Succeeded`. Views that it hands out point into the bytes.
class Reader {
public:
    /// How deep lists and maps may lie inside each other.
    static constexpr int k_maxDepth = 8;

    explicit Reader(ByteView bytes) : m_rest(bytes) {}

    bool Failed() const { return m_failed; }
    bool HasMore() const { return !m_rest.empty(); }
    /// Everything was read, and all of it was sound.
    bool Succeeded() const { return !m_failed && m_rest.empty(); }
    void Fail();

    template <class T>
    T Next() {
        T value{};
        Read(value);
        return value;
    }

    template <WireInteger T>
    void Read(T& value) {
        uint64_t bits = 0;
        const ByteView bytes = Take(sizeof(T));
        for (size_t byte = 0; byte < bytes.size(); ++byte)
            bits |= uint64_t{bytes[byte]} << (8 * byte);
        value = static_cast<T>(bits);
    }
    void Read(bool& value) { value = ReadAtMost(1) != 0; }
    template <WireEnum T>
    void Read(T& value) {
        value = static_cast<T>(ReadAtMost(static_cast<uint8_t>(LastOf(T{}))));
    }
    void Read(std::monostate&) {}
    void Read(float& value);
    void Read(std::string_view& text);
    void Read(std::string& text);
    void Read(ByteView& bytes);
    /// Positions and rotations must be finite: one NaN would spread through a receiver's physics.
    void Read(platform::Vector3& vector);
    void Read(platform::Quaternion& rotation);

    template <class T>
    void Read(std::vector<T>& list) {
        ReadElements([&] { Read(list.emplace_back()); });
    }

    template <class Key, class T>
    void Read(std::map<Key, T, std::less<>>& map) {
        ReadElements([&] {
            const auto [entry, isNew] = map.try_emplace(Next<Key>());
            if (isNew)
                Read(entry->second);
            else
                Fail();
        });
    }

    template <class... Ts>
    void Read(std::variant<Ts...>& variant) {
        const size_t index = ReadAtMost(sizeof...(Ts) - 1);
        size_t candidate = 0;
        ((candidate++ == index ? Read(variant.template emplace<Ts>()) : void()), ...);
    }

    void Read(WireRecord auto& record) {
        std::apply([&](auto&... fields) { (Read(fields), ...); }, record.WireFields());
    }

private:
    ByteView Take(size_t count);
    uint8_t ReadAtMost(uint8_t highest);
    float ReadFinite();

    /// Memory grows with the elements that are really there, never with the length that the bytes claim.
    void ReadElements(auto readElement) {
        if (++m_depth > k_maxDepth)
            Fail();
        for (auto left = Next<uint16_t>(); left > 0 && !m_failed; --left)
            readElement();
        --m_depth;
    }

    ByteView m_rest;
    int m_depth = 0;
    bool m_failed = false;
};

/// Replaces the contents of `buffer` with `value`; a buffer that is used again does not allocate.
ByteView Encode(const auto& value, Bytes& buffer) {
    buffer.clear();
    Writer(buffer).Write(value);
    return buffer;
}

/// False unless `bytes` are exactly one sound `value`.
bool Decode(ByteView bytes, auto& value) {
    Reader reader(bytes);
    reader.Read(value);
    return reader.Succeeded();
}

size_t EncodedSize(const auto& value) {
    Bytes buffer;
    return Encode(value, buffer).size();
}

} // namespace protocol
