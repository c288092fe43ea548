#pragma once

#include <limits>
#include <ranges>
#include <span>
#include <string_view>

#include "platform/base/node.h"
#include "platform/base/ref.h"

namespace platform {

class Assets;
class Fields;

/// What reading a value may need besides its node.
class ReadContext {
public:
    /// Stored and received JSON: unknown members are ignored, and missing or null ones keep their defaults.
    ReadContext() = default;
    /// Authored data: every mistake is an error.
    explicit ReadContext(Assets& assets) : m_assets(&assets) {}
    static ReadContext Strict();
    virtual ~ReadContext() = default;

    bool IsStrict() const { return m_isStrict || m_assets; }
    /// Fails at `node` where there are no assets to name.
    Assets& AssetsFor(const Node& node) const;

    using Accepts = bool (*)(Tracked&);
    /// The object or component that a path names. Only templates and scenes have any.
    virtual Tracked& Resolve(const Node& path, Accepts accepts, const std::type_info& type) const;

private:
    Assets* m_assets = nullptr;
    bool m_isStrict = false;
};

/// Pairs each object and component of an original with its counterpart in a clone.
class CloneMap {
public:
    using Pair = std::pair<const Tracked*, Tracked*>;

    /// The pairs must be sorted.
    explicit CloneMap(std::span<const Pair> pairs) : m_pairs(pairs) {}

    /// Null for what lies outside the original.
    Tracked* Find(const Tracked* original) const;

private:
    std::span<const Pair> m_pairs;
};

/// Specialise this to make a type usable as a field. `Read(T&, const Node&, const ReadContext&)` is required;
/// `Node Write(const T&)` is for JSON; `Copy(T&, const T&, const CloneMap&)` is for types that hold a `Ref`.
template <typename T>
struct Codec;

template <typename T>
void ReadValue(T& value, const Node& node, const ReadContext& context = ReadContext::Strict()) {
    Codec<T>::Read(value, node, context);
}

template <typename T>
T ReadValue(const Node& node, const ReadContext& context = ReadContext::Strict()) {
    T value{};
    Codec<T>::Read(value, node, context);
    return value;
}

template <typename T>
Node WriteValue(const T& value) {
    if constexpr (requires { Codec<T>::Write(value); })
        return Codec<T>::Write(value);
    else
        throw DataError("this kind of field cannot be written");
}

template <typename T>
void CopyValue(T& copy, const T& original, const CloneMap& clones) {
    if constexpr (requires { Codec<T>::Copy(copy, original, clones); })
        Codec<T>::Copy(copy, original, clones);
    else
        copy = original;
}

/// One entry of a type's list of fields.
struct Field {
    struct Type {
        void (*read)(void* value, const Node&, const ReadContext&);
        Node (*write)(const void* value);
        void (*copy)(void* copy, const void* original, const CloneMap&);
    };

    template <typename T>
    static constexpr Type k_typeOf{[](void* value, const Node& node, const ReadContext& context) {
                                       Codec<T>::Read(*static_cast<T*>(value), node, context);
                                   },
                                   [](const void* value) { return WriteValue(*static_cast<const T*>(value)); },
                                   [](void* copy, const void* original, const CloneMap& clones) {
                                       CopyValue(*static_cast<T*>(copy), *static_cast<const T*>(original), clones);
                                   }};

    std::string_view name;
    void* value;
    const Type* type;
    bool isRequired;
};

/// The values that an authored number may take. A value read outside them is refused with its file, line and field.
struct ValueRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    /// Whether `min` itself lies outside, as zero does for a positive number.
    bool excludesMin = false;
    /// How the range reads in an error, such as "positive"; empty for "from MIN to MAX".
    std::string_view rule;

    constexpr bool Holds(double value) const { return (excludesMin ? value > min : value >= min) && value <= max; }
};

/// Greater than zero: a damage, a rate, a speed, a size.
inline constexpr ValueRange k_positive{0, std::numeric_limits<double>::infinity(), true, "positive"};
/// Zero or more: a delay, a count, a price.
inline constexpr ValueRange k_notNegative{0, std::numeric_limits<double>::infinity(), false, "zero or more"};
/// A chance, a share or a weight between none and all.
inline constexpr ValueRange k_fraction{0, 1, false, "from 0 to 1"};

constexpr ValueRange AtLeast(double min) {
    return {min, std::numeric_limits<double>::infinity(), false, {}};
}

constexpr ValueRange Between(double min, double max) {
    return {min, max, false, {}};
}

/// A number, or a list of them, that can be given a range.
template <typename T>
concept Rangeable =
    std::is_arithmetic_v<T> || (std::ranges::range<T> && std::is_arithmetic_v<std::ranges::range_value_t<T>>);

/// A type lists its fields once, in `void Describe(Fields&)`; that list serves loading, validation, cloning and JSON.
/// List only members, always the same ones in the same order. A clone gets nothing but the listed members.
class Fields {
public:
    template <typename T>
    void Required(std::string_view name, T& member) {
        Visit({name, &member, &Field::k_typeOf<T>, true});
    }

    template <typename T>
    void Optional(std::string_view name, T& member) {
        Visit({name, &member, &Field::k_typeOf<T>, false});
    }

    /// A number, or each number of a list, must lie within `range` where it is read.
    template <Rangeable T>
    void Required(std::string_view name, T& member, const ValueRange& range) {
        if (Visit({name, &member, &Field::k_typeOf<T>, true}))
            CheckRange(name, member, range);
    }

    template <Rangeable T>
    void Optional(std::string_view name, T& member, const ValueRange& range) {
        if (Visit({name, &member, &Field::k_typeOf<T>, false}))
            CheckRange(name, member, range);
    }

    /// A key that is only read, as a `T`, and that `apply` turns into values of listed members.
    template <typename T, typename Apply>
    void Shorthand(std::string_view name, Apply apply) {
        if (!IsReading())
            return;
        T value{};
        if (Visit({name, &value, &Field::k_typeOf<T>, false}))
            apply(std::move(value));
    }

    /// A load-time check on the fields listed so far; a failure names the file and line.
    virtual void Check(bool /*holds*/, std::string_view /*problem*/) {}
    virtual bool IsReading() const { return false; }

protected:
    ~Fields() = default;

    /// Answers whether a value was read into the field.
    virtual bool Visit(const Field& field) = 0;
    /// Reports that the field's value, or one of its values, broke its range.
    virtual void RefuseOutOfRange(std::string_view /*name*/, double /*value*/, const ValueRange& /*range*/) {}

private:
    template <typename T>
    void CheckRange(std::string_view name, const T& member, const ValueRange& range) {
        if constexpr (std::is_arithmetic_v<T>) {
            if (!range.Holds(static_cast<double>(member)))
                RefuseOutOfRange(name, static_cast<double>(member), range);
        } else {
            for (const auto& value : member)
                CheckRange(name, value, range);
        }
    }
};

template <typename T>
concept Described = requires(T& value, Fields& fields) { value.Describe(fields); };

/// A view of anything that has `Describe`, so that the walks over fields are compiled once.
class Record {
public:
    template <Described T>
    explicit Record(const T& value)
        : m_value(const_cast<T*>(&value)),
          m_describe([](void* self, Fields& fields) { static_cast<T*>(self)->Describe(fields); }) {}

    void Read(const Node& node, const ReadContext& context) const;
    Node Write() const;
    void CopyFrom(const Record& original, const CloneMap& clones) const;

private:
    void* m_value;
    void (*m_describe)(void*, Fields&);
};

} // namespace platform

#include "platform/assets/codecs.h"
