/*
 * Reads configuration and pictures from two folders, visited in opposite orders. RemoteConfig
 * merges both and lets the later value win, so the operator's folder comes last; Picture returns
 * the first file it can read, so the operator's comes first.
 */
#include "server/database/published_files.h"

#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "protocol/cloud/names.h"
#include "server/database/refusal.h"

namespace server {

using platform::Node;

Node PublishedFiles::RemoteConfig() const {
    Node values = Node::MakeMap();
    for (const std::filesystem::path& folder : {m_shippedFolder, m_operatorFolder}) {
        const std::filesystem::path file = folder / "remote_config.yaml";
        const Node layer = exists(file) ? platform::LoadYaml(file) : Node();
        if (layer.IsNull())
            continue;
        // Only top-level keys are merged: a nested map from the operator replaces the shipped one
        // entirely.
        for (const auto& [key, value] : layer.Members())
            values.Set(key, value);
    }
    return values;
}

std::string PublishedFiles::Picture(std::string_view name) const {
    // The name becomes part of a file path, so it must be checked before the folders are searched.
    Require(protocol::IsValidKey(name), HttpStatus::BadRequest, "the picture's name is not valid");
    for (const std::filesystem::path& folder : {m_operatorFolder, m_shippedFolder}) {
        const std::filesystem::path named = folder / "pictures" / name;
        // For cat.png, the operator's cat.svg is tried before the shipped cat.png.
        for (const std::filesystem::path& file : {named, std::filesystem::path(named).replace_extension(".svg")}) {
            if (auto bytes = is_regular_file(file) ? platform::ReadFile(file) : std::nullopt)
                return std::move(*bytes);
        }
    }
    throw Refusal(HttpStatus::NotFound, "there is no such picture");
}

} // namespace server
