#pragma once

// The field types that need no asset. Include fields.h rather than this.

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "platform/assets/fields.h"
#include "platform/base/enum_names.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/geometry.h"

namespace platform {

/// Declares the codec of a plain value; codecs.cpp defines it for each such type.
template <typename T>
struct PlainCodec {
    static void Read(T& value, const Node& node, const ReadContext& context);
    static Node Write(const T& value);
};

template <>
struct Codec<bool> : PlainCodec<bool> {};
template <>
struct Codec<float> : PlainCodec<float> {};
template <>
struct Codec<double> : PlainCodec<double> {};
/// A whole number is taken as its digits.
template <>
struct Codec<std::string> : PlainCodec<std::string> {};
template <>
struct Codec<Node> : PlainCodec<Node> {};
/// Vectors are `[x, y, z]`, one number for all axes, or a map with `x`, `y` and `z`, which is how JSON holds them.
template <>
struct Codec<Vector2> : PlainCodec<Vector2> {};
template <>
struct Codec<Vector3> : PlainCodec<Vector3> {};
template <>
struct Codec<Vector4> : PlainCodec<Vector4> {};
/// Three Euler angles, or the four components.
template <>
struct Codec<Quaternion> : PlainCodec<Quaternion> {};
/// "#rrggbb", "#rrggbbaa", `[r, g, b]`, `[r, g, b, a]` or `[colour, alpha]`.
template <>
struct Codec<Color> : PlainCodec<Color> {};
/// `[x, y, width, height]`
template <>
struct Codec<Rect> : PlainCodec<Rect> {};
/// A constant, or a list of `[time, value]` and `[time, value, slope]`.
template <>
struct Codec<Curve> : PlainCodec<Curve> {};

template <std::integral T>
struct Codec<T> {
    static void Read(T& value, const Node& node, const ReadContext&) {
        if (!std::in_range<T>(node.AsInteger()))
            node.Fail("the number is out of range");
        value = static_cast<T>(node.AsInteger());
    }
    static Node Write(T value) { return value; }
};

[[noreturn]] void FailOnEnumName(const Node& node, std::span<const std::string_view> names);

/// By name (see `ENUM_NAMES`) or by number; written as a number.
template <typename T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& value, const Node& node, const ReadContext& context) {
        if constexpr (NamedEnum<T>) {
            if (node.IsText()) {
                const std::optional<T> named = ParseEnum<T>(node.AsText());
                if (!named)
                    FailOnEnumName(node, EnumTableOf(T{}).untrimmedNames);
                value = *named;
                return;
            }
        }
        value = static_cast<T>(ReadValue<std::underlying_type_t<T>>(node, context));
    }
    static Node Write(T value) { return static_cast<std::int64_t>(value); }
};

template <Described T>
struct Codec<T> {
    static void Read(T& value, const Node& node, const ReadContext& context) { Record(value).Read(node, context); }
    static Node Write(const T& value) { return Record(value).Write(); }
    static void Copy(T& copy, const T& original, const CloneMap& clones) {
        Record(copy).CopyFrom(Record(original), clones);
    }
};

template <typename T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Node& node, const ReadContext& context) {
        value.reset();
        if (!node.IsNull())
            ReadValue(value.emplace(), node, context);
    }
    static Node Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Node(); }
    static void Copy(std::optional<T>& copy, const std::optional<T>& original, const CloneMap& clones) {
        copy.reset();
        if (original)
            CopyValue(copy.emplace(), *original, clones);
    }
};

template <typename List>
struct ListCodec {
    static constexpr bool k_isResizable = requires(List& list) { list.clear(); };

    static void Read(List& list, const Node& node, const ReadContext& context) {
        const Node::Array& items = node.Items();
        Reset(list, items.size());
        if (items.size() != list.size())
            node.Fail("expected a list of " + std::to_string(list.size()));
        for (std::size_t i = 0; i < items.size(); ++i)
            ReadValue(list[i], items[i], context);
    }

    static Node Write(const List& list) {
        Node node = Node::MakeArray();
        for (const auto& item : list)
            node.Push(WriteValue(item));
        return node;
    }

    static void Copy(List& copy, const List& original, const CloneMap& clones) {
        Reset(copy, original.size());
        for (std::size_t i = 0; i < original.size(); ++i)
            CopyValue(copy[i], original[i], clones);
    }

private:
    static void Reset(List& list, std::size_t size) {
        if constexpr (k_isResizable)
            list = List(size);
    }
};

template <typename T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {};
template <typename T, std::size_t Size>
struct Codec<std::array<T, Size>> : ListCodec<std::array<T, Size>> {};

/// A key of a map as a node that any codec can read, and back.
Node KeyToNode(const Node::Member& member, bool isText);
std::string NodeToKey(const Node& key);

/// Keys are texts, numbers, enums or assets.
template <typename Map, typename Key, typename Value>
struct MapCodec {
    static void Read(Map& map, const Node& node, const ReadContext& context) {
        map.clear();
        for (const Node::Member& member : node.Members()) {
            const Node key = KeyToNode(member, std::same_as<Key, std::string>);
            ReadValue(Add(map, ReadValue<Key>(key, context)), member.value, context);
        }
    }

    static Node Write(const Map& map) {
        Node node = Node::MakeMap();
        for (const auto& [key, value] : map)
            node.Set(NodeToKey(WriteValue(key)), WriteValue(value));
        return node;
    }

    static void Copy(Map& copy, const Map& original, const CloneMap& clones) {
        copy.clear();
        for (const auto& [key, value] : original)
            CopyValue(Add(copy, key), value, clones);
    }

private:
    static Value& Add(Map& map, const Key& key) { return map.insert(map.end(), {key, Value{}})->second; }
};

template <typename Key, typename Value, typename Less>
struct Codec<std::map<Key, Value, Less>> : MapCodec<std::map<Key, Value, Less>, Key, Value> {};
template <typename Value>
struct Codec<TextMap<Value>> : MapCodec<TextMap<Value>, std::string, Value> {};
/// A map that keeps its authored order.
template <typename Key, typename Value>
struct Codec<std::vector<std::pair<Key, Value>>> : MapCodec<std::vector<std::pair<Key, Value>>, Key, Value> {};

/// The path of an object in the same template or scene.
template <typename T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& reference, const Node& node, const ReadContext& context) {
        const auto accepts = [](Tracked& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
        reference = node.IsNull() ? nullptr : dynamic_cast<T*>(&context.Resolve(node, accepts, typeid(T)));
    }

    static void Copy(Ref<T>& copy, const Ref<T>& original, const CloneMap& clones) {
        Tracked* clone = clones.Find(original.GetLife().Target());
        copy = clone ? Ref<T>(dynamic_cast<T*>(clone)) : original;
    }
};

/// Compact, in declaration order, with enums as numbers.
template <typename T>
std::string ToJson(const T& value) {
    return WriteJson(WriteValue(value));
}

/// Reads over `value`, so that what the text lacks stays. Throws `DataError`.
template <typename T>
void FromJson(std::string_view json, T& value) {
    ReadValue(value, ParseJson(json), ReadContext());
}

template <typename T>
T FromJson(std::string_view json) {
    return ReadValue<T>(ParseJson(json), ReadContext());
}

} // namespace platform
