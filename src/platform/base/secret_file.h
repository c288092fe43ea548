#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/node.h"

namespace platform {

/// Named secrets, in a JSON file that only its owner can read.
class SecretFile {
public:
    /// Throws for a file that is there but cannot be read: new secrets would lose what the old ones guard.
    explicit SecretFile(std::filesystem::path file);

    /// Empty when there is none of that name.
    std::string Find(std::string_view name) const;
    /// On first use, makes and saves one of `length` random letters and digits.
    std::string FindOrMake(std::string_view name, std::size_t length);
    void Set(std::string_view name, std::string_view secret);

private:
    std::filesystem::path m_file;
    Node m_secrets;
};

} // namespace platform
