#pragma once

#include <string>
#include <string_view>

namespace game::SimpleHash {

/// `length` hexadecimal digits that depend on nothing but the text, on every device.
std::string CreateSimpleHash(std::string_view input, std::size_t length);

} // namespace game::SimpleHash
