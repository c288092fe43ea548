/*
 * Collects settings in one map: settings.yaml first, then each applied file merged over it, with
 * secrets made up where none is set.
 */
#include "platform/device/launch_settings.h"

#include "platform/assets/node_edit.h"
#include "platform/base/secret_file.h"
#include "platform/base/yaml.h"
#include "platform/device/folders.h"
#include "platform/scene/world.h"

namespace platform {

LaunchSettings::LaunchSettings() {
    const std::filesystem::path file = Service<Folders>().Settings() / "settings.yaml";
    if (std::filesystem::exists(file))
        Apply(file);
}

// A null document changes nothing; any other value that is not a map is an error.
void LaunchSettings::Apply(const std::filesystem::path& file) {
    const Node values = LoadYaml(file);
    if (values.IsMap())
        MergeNodes(m_values, values);
    else if (!values.IsNull())
        values.Fail("expected a map of settings");
}

std::string LaunchSettings::Secret(std::string_view key, std::size_t length) const {
    // An empty text counts as unset. A text that is set is returned whole, whatever the length
    // asked for.
    if (auto set = Get<std::string>(key); !set.empty())
        return set;
    return SecretFile(Service<Folders>().Data() / "secrets.json").FindOrMake(key, length);
}

} // namespace platform
