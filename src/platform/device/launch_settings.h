#pragma once

#include <filesystem>

#include "platform/assets/fields.h"

namespace platform {

/// What an operator or a player sets from outside: addresses, links and keys. They are flat keys of a YAML file, and
/// each module reads its own. Reach it as `Service<LaunchSettings>()`.
class LaunchSettings {
public:
    /// Reads settings.yaml of the settings folder, if it is there.
    LaunchSettings();

    /// Lays a file such as a server's client.yaml over what is set so far. Throws `DataError`.
    void Apply(const std::filesystem::path& file);
    void Set(std::string_view key, Node value) { m_values.Set(key, std::move(value)); }

    bool Has(std::string_view key) const { return !m_values[key].IsNull(); }

    template <typename T>
    T Get(std::string_view key, T fallback = {}) const {
        if (Has(key))
            ReadValue(fallback, m_values[key]);
        return fallback;
    }

    /// The setting if it is set. Otherwise a random text, made on first use and kept in the data folder where only its
    /// owner can read it.
    std::string Secret(std::string_view key, std::size_t length) const;

private:
    Node m_values = Node::MakeMap();
};

} // namespace platform
