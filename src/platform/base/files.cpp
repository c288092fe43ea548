#include "platform/base/files.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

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
    bool Sync() const { return fsync(m_id) == 0; }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = TEMP_FAILURE_RETRY(write(m_id, bytes.data(), bytes.size()));
            if (count < 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return true;
    }

    std::optional<std::string> ReadAll() const {
        std::string bytes;
        char block[1 << 16];
        while (const ssize_t count = TEMP_FAILURE_RETRY(read(m_id, block, sizeof block))) {
            if (count < 0)
                return std::nullopt;
            bytes.append(block, static_cast<std::size_t>(count));
        }
        return bytes;
    }

private:
    int m_id;
};

void Replace(const fs::path& file, std::string_view content, FileAccess access, bool isDurable) {
    const fs::path folder = fs::absolute(file).parent_path();
    fs::create_directories(folder);

    // A draft left by a killed process may have other permissions, so it is never reused.
    const fs::path draft = fs::path(file) += ".tmp";
    unlink(draft.c_str());
    const Descriptor descriptor(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
    const bool isWritten = descriptor.IsOpen() && descriptor.WriteAll(content) && (!isDurable || descriptor.Sync());
    if (!isWritten || rename(draft.c_str(), file.c_str()) != 0) {
        const int cause = errno;
        unlink(draft.c_str());
        throw std::system_error(cause, std::generic_category(), "Cannot write " + file.string());
    }
    if (isDurable)
        Descriptor(folder, O_RDONLY | O_DIRECTORY).Sync();
}

} // namespace

std::optional<std::string> ReadFile(const fs::path& file) {
    const Descriptor descriptor(file, O_RDONLY);
    return descriptor.IsOpen() ? descriptor.ReadAll() : std::nullopt;
}

void WriteFileAtomically(const fs::path& file, std::string_view content, FileAccess access) {
    Replace(file, content, access, true);
}

void WriteCacheFile(const fs::path& file, std::string_view content) {
    Replace(file, content, FileAccess::Shared, false);
}

TemporaryFolder::TemporaryFolder() {
    std::string name = fs::temp_directory_path() / "stormvale-XXXXXX";
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
    m_path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path ContentFolder() {
    return ProgramFolder().parent_path() / "share" / "stormvale";
}

} // namespace platform
