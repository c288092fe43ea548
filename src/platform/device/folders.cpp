/*
 * Works out the data, settings and cache folders, and creates them on construction, whichever
 * constructor is used.
 */
#include "platform/device/folders.h"

#include <cstdlib>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A relative path in the variable counts as unset. With HOME at /home/me and no XDG_DATA_HOME, the
// data folder's parent is /home/me/.local/share; without HOME it lies below the working directory.
fs::path XdgFolder(const char* variable, const char* belowHome) {
    if (const char* folder = std::getenv(variable); folder && fs::path(folder).is_absolute())
        return folder;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / belowHome;
}

} // namespace

Folders::Folders() {
    auto temporary = std::make_shared<TemporaryFolder>();
    *this = Folders(temporary->Path());
    // Set after the assignment above, which would have replaced it with an empty pointer.
    m_temporary = std::move(temporary);
}

Folders::Folders(const fs::path& root) : Folders(root, root, root / "cache") {}

Folders::Folders(fs::path data, fs::path settings, fs::path cache)
    : m_data(std::move(data)), m_settings(std::move(settings)), m_cache(std::move(cache)) {
    for (const fs::path& folder : {m_data, m_settings, m_cache})
        fs::create_directories(folder);
}

Folders Folders::OfUser(std::string_view application) {
    return {XdgFolder("XDG_DATA_HOME", ".local/share") / application,
            XdgFolder("XDG_CONFIG_HOME", ".config") / application, XdgFolder("XDG_CACHE_HOME", ".cache") / application};
}

} // namespace platform
