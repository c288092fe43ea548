#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

enum class FileAccess { Shared, OwnerOnly };

/// Replaces a file so that, whenever the process or the machine stops, it holds either all of the old content or all
/// of the new. Makes the folder if need be. Throws `std::system_error`, and then the old content stands.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         FileAccess access = FileAccess::Shared);

/// The same for a cache's entry, which its reader checks: whole to any other process, but not waited for on the disk,
/// since a crash costs only the work of making it again.
void WriteCacheFile(const std::filesystem::path& file, std::string_view content);

/// A fresh folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// The folder of the running program.
std::filesystem::path ProgramFolder();
/// The folder that holds `assets` and `baked`, found from the running program.
std::filesystem::path ContentFolder();

} // namespace platform
