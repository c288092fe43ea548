#pragma once

#include <string_view>

namespace platform {

/// Such as "1.0.0".
std::string_view ProgramVersion();

} // namespace platform
