/*
 * Turns a text into a short hexadecimal string by way of a 32-bit hash of its UTF-16 units.
 */
#include "game/multiplayer/connection/simple_hash.h"

#include "game/core/prelude.h"

namespace game::SimpleHash {
namespace {

uint32_t Hash(std::u16string_view units) {
    constexpr uint32_t k_start = 5381;
    constexpr uint32_t k_step = 33;
    constexpr uint32_t k_mix = 1566083941;

    std::array halves{k_start, k_start};
    // Even and odd units go to separate halves. For the single unit 65, the first becomes 5381
    // times 33, xor 65, which is 177636.
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i)
        halves[i % 2] = halves[i % 2] * k_step ^ units[i];
    return halves[0] + halves[1] * k_mix;
}

} // namespace

std::string CreateSimpleHash(std::string_view input, std::size_t length) {
    const uint32_t hash = Hash(ToUtf16(input));
    // A hash with the top bit set is negated: FFFFFFFF becomes 1, printed as 000001 at length 6.
    const uint32_t magnitude = static_cast<int32_t>(hash) < 0 ? 0u - hash : hash;
    return fmt::format("{:0{}X}", magnitude, length).substr(0, length);
}

} // namespace game::SimpleHash
