#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/node.h"

namespace platform {

/// Every node remembers its file and line. Throws `DataError` on bad syntax and on a key given twice.
Node ParseYaml(std::string_view text, std::string_view fileName = "text");
Node LoadYaml(const std::filesystem::path& file);

} // namespace platform
