#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/files.h"

namespace platform {

/// Where one player's files live. Reach it as `Service<Folders>()`.
class Folders {
public:
    /// Temporary ones, so that a world that installs none leaves the player's files alone.
    Folders();
    /// Everything under one folder; two such folders are two players.
    explicit Folders(const std::filesystem::path& root);
    /// The user's XDG folders for an application.
    static Folders OfUser(std::string_view application);

    const std::filesystem::path& Data() const { return m_data; }
    const std::filesystem::path& Settings() const { return m_settings; }
    const std::filesystem::path& Cache() const { return m_cache; }

private:
    Folders(std::filesystem::path data, std::filesystem::path settings, std::filesystem::path cache);

    std::filesystem::path m_data;
    std::filesystem::path m_settings;
    std::filesystem::path m_cache;
    std::shared_ptr<TemporaryFolder> m_temporary;
};

} // namespace platform
