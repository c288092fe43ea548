#pragma once

#include <cstdint>
#include <string_view>

namespace game::StringStableHash {

/// FNV-1a over the text's UTF-16 units, the same on every device. The empty text gives 0.
std::int32_t ComputeStableHash(std::string_view text);
/// The same over units, except that no units do not give 0.
std::int32_t ComputeStableHash(std::u16string_view units);

} // namespace game::StringStableHash
