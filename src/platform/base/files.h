#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

struct FileHead {
    std::string bytes;
    std::size_t wholeSize = 0;
};

/// The first `size` bytes of a file, or all of a shorter one, and the size of the whole. Nothing as `ReadFile`.
std::optional<FileHead> ReadFileHead(const std::filesystem::path& file, std::size_t size);

enum class FileAccess { Shared, OwnerOnly };

/// Replaces a file so that, whenever the process or the machine stops, it holds either all of the old content or all
/// of the new. Makes the folder if need be. Throws `std::system_error`, and then the old content stands.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         FileAccess access = FileAccess::Shared);

/// The same for a cache's entry, which its reader checks: whole to any other process, but not waited for on the disk,
/// since a crash costs only the work of making it again.
void WriteCacheFile(const std::filesystem::path& file, std::string_view content);

/// A file mapped for reading: nothing is copied, and its pages come from the system's cache as they are touched. For a
/// file that is only ever replaced whole, never cut short while mapped. Empty when the file is missing or empty.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept : m_bytes(std::exchange(other.m_bytes, {})) {}
    MappedFile& operator=(MappedFile&&) = delete;

    std::string_view Bytes() const { return m_bytes; }

private:
    std::string_view m_bytes;
};

/// Where a cache folder keeps what was made from one file's content, such as its parsed form. The entry is named for
/// the file first, so that writing it removes the entries of the file's older contents: the folder holds one entry a
/// file.
class CacheEntry {
public:
    /// `key` is whatever else the kept form depends on: the file's content and the version of the code that makes it.
    CacheEntry(const std::filesystem::path& folder, std::string_view fileName, std::string_view key,
               std::string_view extension);

    const std::filesystem::path& Path() const { return m_path; }
    /// Empty when there is no entry yet; the caller checks what it reads. Entries are replaced whole, so they may be
    /// mapped.
    MappedFile Read() const { return MappedFile(m_path); }
    /// Only logs when the folder cannot be written: the next start is slower for it, nothing else.
    void Write(std::string_view content) const;

private:
    std::filesystem::path m_folder;
    std::string m_prefix;
    std::filesystem::path m_path;
};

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
