#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/node.h"

namespace platform {

/// Every node remembers its file and line. Throws `DataError` on bad syntax and on a key given twice.
Node ParseYaml(std::string_view text, std::string_view fileName = "text");
/// With a folder for parsed files, a file parsed before is read back from there, in its binary form, instead of
/// parsed again; a file is parsed anew whenever its text or its name differs.
Node LoadYaml(const std::filesystem::path& file, const std::filesystem::path& parsedFolder = {});

} // namespace platform
