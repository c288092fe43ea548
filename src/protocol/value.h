#pragma once

#include "protocol/ids.h"
#include "protocol/wire.h"

#include <optional>

namespace protocol {

class Value;

/// A player of the room, as it travels.
struct PlayerId {
    ActorNumber actor = k_noActor;

    WIRE_FIELDS(actor)
    bool operator==(const PlayerId&) const = default;
};

template <class Key>
struct KeyedValue;

/// Values by key. Reading is forgiving, since a peer may have written anything.
template <class Key>
class ValueMap {
public:
    using Entries = std::map<Key, Value, std::less<>>;

    ValueMap() = default;
    ValueMap(std::initializer_list<KeyedValue<Key>> entries) {
        for (const auto& entry : entries)
            Set(entry.key, entry.value);
    }

    /// Stores the value as it is: a null stays in the map, where it stands for "delete this key".
    void Set(Key key, const Value& value) { m_entries.insert_or_assign(std::move(key), value); }
    void Clear() { m_entries.clear(); }

    bool Contains(const auto& key) const { return m_entries.contains(key); }

    const Value* Find(const auto& key) const {
        const auto entry = m_entries.find(key);
        return entry == m_entries.end() ? nullptr : &entry->second;
    }

    /// Nothing when the key is absent or holds another type.
    template <class T>
    std::optional<T> Get(const auto& key) const {
        const auto entry = m_entries.find(key);
        return entry == m_entries.end() ? std::nullopt : entry->second.template As<T>();
    }

    /// Takes over every entry of `changes`; a null deletes its key.
    void Apply(const ValueMap& changes) {
        for (const auto& [key, value] : changes) {
            if (value.IsNull())
                m_entries.erase(key);
            else
                Set(key, value);
        }
    }

    bool IsEmpty() const { return m_entries.empty(); }
    size_t Size() const { return m_entries.size(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    WIRE_FIELDS(m_entries)
    bool operator==(const ValueMap& other) const { return m_entries == other.m_entries; }

private:
    Entries m_entries;
};

using Array = std::vector<Value>;
using Table = ValueMap<uint8_t>;
using Properties = ValueMap<std::string>;

/// The type that a `T` travels as: an enum as its number, a signed byte as a byte, any text as a string.
template <class T>
struct Carrier {
    using Type = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>;
};
template <>
struct Carrier<int8_t> {
    using Type = uint8_t;
};
template <class T>
    requires std::is_enum_v<T>
struct Carrier<T> : Carrier<std::underlying_type_t<T>> {};

template <class T>
using CarrierOf = typename Carrier<std::decay_t<T>>::Type;

/// One typed value of a property, a table or a remote call. Null unless it is given something.
class Value {
public:
    using Variant = std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, std::string, Bytes,
                                 platform::Vector3, platform::Quaternion, PlayerId, Array, Table>;

    /// The byte that precedes a `T` on the wire; for a type that cannot travel, the number of those that can.
    template <class T>
    static constexpr uint8_t k_tagOf = []<class... Ts>(std::type_identity<std::variant<Ts...>>) {
        uint8_t tag = 0;
        (void)((std::is_same_v<CarrierOf<T>, Ts> || (++tag, false)) || ...);
        return tag;
    }(std::type_identity<Variant>{});

    template <class T>
    static constexpr bool k_carries = k_tagOf<T> < std::variant_size_v<Variant>;

    Value() = default;
    Value(std::nullptr_t) {}

    template <class T>
        requires k_carries<T>
    Value(T value) : m_value(std::in_place_type<CarrierOf<T>>, static_cast<CarrierOf<T>>(std::move(value))) {}

    bool IsNull() const { return m_value.index() == 0; }

    /// Nothing when the value is of another type; numbers are never converted.
    template <class T>
    std::optional<T> As() const {
        const auto* value = std::get_if<CarrierOf<T>>(&m_value);
        return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
    }

    /// The text, bytes, array or table itself, not a copy; null when the value is of another type.
    template <class T>
    const T* Peek() const {
        return std::get_if<T>(&m_value);
    }
    /// The same, to change in place.
    template <class T>
    T* Edit() {
        return std::get_if<T>(&m_value);
    }

    std::tuple<Variant&> WireFields() { return {m_value}; }
    std::tuple<const Variant&> WireFields() const { return {m_value}; }
    bool operator==(const Value& other) const;

private:
    Variant m_value;
};

template <class Key>
struct KeyedValue {
    Key key;
    Value value;
};

inline bool Value::operator==(const Value& other) const {
    return m_value == other.m_value;
}

} // namespace protocol
