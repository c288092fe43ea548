/*
 * Reads, maps and replaces whole files on top of POSIX descriptors. Reads and mappings open the
 * file through a descriptor that closes itself, and report a file they cannot open as nothing or
 * as empty bytes. Both kinds of write share one path: the content goes into a draft beside the
 * target, which is then renamed over it. Cache entries combine that path with the mapping and turn
 * a failed write into a warning.
 */
#include "platform/base/files.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/crypto.h"
#include "platform/base/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Owns one open descriptor. Copying is deleted because the destructor closes it, and a second
// owner would close it again. O_CLOEXEC keeps it from leaking into programs started later.
class Descriptor {
public:
    Descriptor(const fs::path& file, int flags, mode_t mode = 0) : m_id(open(file.c_str(), flags | O_CLOEXEC, mode)) {}
    ~Descriptor() {
        if (IsOpen())
            close(m_id);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return m_id >= 0; }
    int Id() const { return m_id; }
    bool Sync() const { return fsync(m_id) == 0; }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            // One write may take fewer bytes than it was given, so the loop goes on with what is
            // left. TEMP_FAILURE_RETRY repeats a call that a signal interrupted.
            const ssize_t count = TEMP_FAILURE_RETRY(write(m_id, bytes.data(), bytes.size()));
            if (count < 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return true;
    }

    /// Read into a string of the file's size at once: grown block by block, a model's megabytes were copied again
    /// and again. What a file holds beyond that size, such as one still being written, is read after it.
    std::optional<std::string> ReadAll() const {
        // This leaves the file position behind the bytes already read, so the loop below continues
        // from there. Where `Size` gives zero, as for a pipe, the loop reads everything.
        std::optional<std::string> bytes = ReadUpTo(Size());
        char block[1 << 16];
        while (bytes) {
            const ssize_t count = TEMP_FAILURE_RETRY(read(m_id, block, sizeof block));
            // Zero means the end of the file. A failure drops what was read so far, so a caller
            // never takes a part for the whole.
            if (count <= 0)
                return count < 0 ? std::nullopt : bytes;
            bytes->append(block, static_cast<std::size_t>(count));
        }
        return bytes;
    }

    std::optional<std::string> ReadUpTo(std::size_t most) const {
        std::string bytes(most, '\0');
        std::size_t size = 0;
        while (size < bytes.size()) {
            const ssize_t count = TEMP_FAILURE_RETRY(read(m_id, bytes.data() + size, bytes.size() - size));
            if (count < 0)
                return std::nullopt;
            if (count == 0)
                break;
            size += static_cast<std::size_t>(count);
        }
        bytes.resize(size);
        return bytes;
    }

    /// Zero for what is not a regular file.
    std::size_t Size() const {
        struct stat status{};
        return fstat(m_id, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
    }

private:
    int m_id;
};

void Replace(const fs::path& file, std::string_view content, FileAccess access, bool isDurable) {
    // A bare name such as "a.txt" has an empty parent path. Made absolute first, it yields the
    // working folder, which can be created and opened like any other.
    const fs::path folder = fs::absolute(file).parent_path();
    fs::create_directories(folder);

    // A draft left by a killed process may have other permissions, so it is never reused.
    const fs::path draft = fs::path(file) += ".tmp";
    unlink(draft.c_str());
    // O_EXCL makes the open fail if something has put a draft there again since the unlink. The
    // mode applies only to a newly made file, and the process's umask can narrow it further.
    const Descriptor descriptor(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
    // The draft is synced before the rename. The other way round, a crash could leave the final
    // name on content that never reached the disk.
    const bool isWritten = descriptor.IsOpen() && descriptor.WriteAll(content) && (!isDurable || descriptor.Sync());
    if (!isWritten || rename(draft.c_str(), file.c_str()) != 0) {
        // Saved first, because the unlink may overwrite errno.
        const int cause = errno;
        unlink(draft.c_str());
        throw std::system_error(cause, std::generic_category(), "Cannot write " + file.string());
    }
    // The new name is an entry of the folder, so the folder needs a sync of its own for the rename
    // to last.
    if (isDurable)
        Descriptor(folder, O_RDONLY | O_DIRECTORY).Sync();
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& file) {
    const Descriptor descriptor(file, O_RDONLY);
    return descriptor.IsOpen() ? descriptor.ReadAll() : std::nullopt;
}

std::optional<FileHead> ReadFileHead(const fs::path& file, std::size_t size) {
    const Descriptor descriptor(file, O_RDONLY);
    if (!descriptor.IsOpen())
        return std::nullopt;
    // Capped by the file's size, so a large `size` allocates no more than the file holds: 4096
    // asked of a 100-byte file reads 100.
    std::optional<std::string> bytes = descriptor.ReadUpTo(std::min(size, descriptor.Size()));
    return bytes ? std::optional(FileHead{std::move(*bytes), descriptor.Size()}) : std::nullopt;
}

void WriteFileAtomically(const fs::path& file, std::string_view content, FileAccess access) {
    Replace(file, content, access, true);
}

void WriteCacheFile(const fs::path& file, std::string_view content) {
    Replace(file, content, FileAccess::Shared, false);
}

MappedFile::MappedFile(const fs::path& file) {
    const Descriptor descriptor(file, O_RDONLY);
    const std::size_t size = descriptor.IsOpen() ? descriptor.Size() : 0;
    // mmap refuses a length of zero, so an empty file ends up like a missing one, with no mapping.
    if (size == 0)
        return;
    // The mapping stays valid after the descriptor closes at the end of this constructor.
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor.Id(), 0);
    if (mapped != MAP_FAILED)
        m_bytes = {static_cast<const char*>(mapped), size};
}

// A moved-from object has an empty view, so only the last holder unmaps.
MappedFile::~MappedFile() {
    if (!m_bytes.empty())
        munmap(const_cast<char*>(m_bytes.data()), m_bytes.size());
}

// Hashing gives names of fixed length without separators, whatever the file name or key contains.
// `m_path` is built from `m_prefix`, so the prefix must stay declared before it.
CacheEntry::CacheEntry(const fs::path& folder, std::string_view fileName, std::string_view key,
                       std::string_view extension)
    : m_folder(folder),
      m_prefix(ToHex(Sha256(fileName)) + "-"),
      m_path(folder / (m_prefix + ToHex(Sha256(key)) + std::string(extension))) {}

void CacheEntry::Write(std::string_view content) const {
    try {
        std::error_code error;
        // A folder that does not exist yet only sets `error` and skips the loop; the write below
        // creates it. The prefix also matches drafts left by earlier writes of this file's
        // entries.
        for (auto kept = fs::directory_iterator(m_folder, error); !error && kept != fs::directory_iterator();
             kept.increment(error))
            if (kept->path().filename().string().starts_with(m_prefix) && kept->path() != m_path)
                fs::remove(kept->path(), error);
        WriteCacheFile(m_path, content);
    } catch (const std::system_error& error) {
        LogWarning("{} could not be kept: {}", m_path.string(), error.what());
    }
}

TemporaryFolder::TemporaryFolder() {
    std::string name = fs::temp_directory_path() / "stormvale-XXXXXX";
    // mkdtemp writes the chosen name over the six X's, so it needs a buffer it can change.
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
    m_path = name;
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a failed removal goes unreported.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// For a program in /opt/game/bin this starts from /opt/game/share.
fs::path ContentFolder() {
    return ProgramFolder().parent_path() / "share" / "stormvale";
}

} // namespace platform
