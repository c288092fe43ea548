#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/node.h"

namespace server {

/// Remote configuration and pictures. The operator's files override the shipped ones and are read at each request, so
/// an edit needs no restart.
class PublishedFiles {
public:
    PublishedFiles(std::filesystem::path operatorFolder, std::filesystem::path shippedFolder)
        : m_operatorFolder(std::move(operatorFolder)), m_shippedFolder(std::move(shippedFolder)) {}

    platform::Node RemoteConfig() const;
    /// The bytes of a picture file. Where there is none of that name, an SVG with the same stem stands in for it.
    std::string Picture(std::string_view name) const;

private:
    std::filesystem::path m_operatorFolder;
    std::filesystem::path m_shippedFolder;
};

} // namespace server
