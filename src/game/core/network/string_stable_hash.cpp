/*
 * Both overloads feed UTF-16 units to one FNV-1a functor, so a non-empty text and its units hash
 * alike.
 */
#include "game/core/network/string_stable_hash.h"

#include "platform/base/text.h"

namespace game::StringStableHash {
namespace {

struct Fnv1a {
    std::uint32_t state = 0x811C9DC5;

    void operator()(char16_t unit) { state = (state ^ unit) * 0x01000193; }
};

} // namespace

std::int32_t ComputeStableHash(std::string_view text) {
    Fnv1a hash;
    platform::ForEachUtf16Unit(text, hash);
    return text.empty() ? 0 : static_cast<std::int32_t>(hash.state);
}

std::int32_t ComputeStableHash(std::u16string_view units) {
    // for_each takes the functor by value, so the final state must be read from the copy it
    // returns.
    return static_cast<std::int32_t>(std::ranges::for_each(units, Fnv1a()).fun.state);
}

} // namespace game::StringStableHash
