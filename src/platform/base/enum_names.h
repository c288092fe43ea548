/*
 * Pairs an enum's values with their names as written in the macro's arguments, which the
 * preprocessor turns into text. The macro defines an overload of `EnumTableOf` beside the enum,
 * found by argument-dependent lookup, and the templates below reach the table through it. The
 * table is built on first use and lives until the program ends.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

/// Lists an enum's members by name, for YAML, keys and logs. Put it beside the enum, at namespace scope:
///     ENUM_NAMES(ERarityType, Common, Rare, Epic);
#define ENUM_NAMES(Type, ...)                                                                                          \
    [[maybe_unused]] inline const ::platform::EnumTable<Type>& EnumTableOf(Type) {                                     \
        using enum Type;                                                                                               \
        static const ::platform::EnumTable<Type> table{{__VA_ARGS__}, ::platform::Split(#__VA_ARGS__, ',')};           \
        return table;                                                                                                  \
    }                                                                                                                  \
    static_assert(std::is_enum_v<Type>)

namespace platform {

template <typename E>
struct EnumTable {
    std::vector<E> values;
    // Split at commas alone, so in `Common, Rare` the second name keeps its leading space until
    // `Name` trims it. Index i here belongs to index i in `values`.
    std::vector<std::string_view> untrimmedNames;

    std::string_view Name(std::size_t index) const { return Trim(untrimmedNames[index]); }
};

template <typename E>
concept NamedEnum = requires(E value) { EnumTableOf(value); };

template <NamedEnum E>
std::span<const E> EnumValues() {
    // The argument only picks the overload; `E{}` need not be a member.
    return EnumTableOf(E{}).values;
}

/// Empty for a value that is no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    const EnumTable<E>& table = EnumTableOf(value);
    const auto found = std::ranges::find(table.values, value);
    return found == table.values.end() ? std::string_view() : table.Name(found - table.values.begin());
}

// Matches exactly, case included.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const EnumTable<E>& table = EnumTableOf(E{});
    for (std::size_t i = 0; i < table.values.size(); ++i)
        if (table.Name(i) == name)
            return table.values[i];
    return std::nullopt;
}

} // namespace platform
