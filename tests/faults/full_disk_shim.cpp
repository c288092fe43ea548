// Loaded into a game under test, it makes the disk look full: while the flag file exists, every write to a file in the
// watched folder fails as a full disk's would. The flag is made and removed by the test, so that the disk fills up and
// frees itself at the moments the test chooses.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

/// The folder that fills up, and the file whose presence says that it is full.
struct Watch {
    const char* folder = std::getenv("STORMVALE_FULL_DISK_FOLDER");
    const char* flag = std::getenv("STORMVALE_FULL_DISK_FLAG");
};

const Watch& Watched() {
    static const Watch watch;
    return watch;
}

bool IsFullFor(int descriptor) {
    const Watch& watch = Watched();
    if (!watch.folder || !watch.flag || access(watch.flag, F_OK) != 0)
        return false;
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, path, sizeof path);
    return length > 0 && std::string_view(path, static_cast<std::size_t>(length)).starts_with(watch.folder);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

ssize_t Refuse() {
    errno = ENOSPC;
    return -1;
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* data, size_t size) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return IsFullFor(descriptor) ? Refuse() : next(descriptor, data, size);
}

ssize_t pwrite(int descriptor, const void* data, size_t size, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return IsFullFor(descriptor) ? Refuse() : next(descriptor, data, size, offset);
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return IsFullFor(descriptor) ? Refuse() : next(descriptor, data, size, offset);
}

ssize_t writev(int descriptor, const iovec* parts, int count) {
    static const auto next = Next<ssize_t (*)(int, const iovec*, int)>("writev");
    return IsFullFor(descriptor) ? Refuse() : next(descriptor, parts, count);
}

int fallocate(int descriptor, int mode, off_t offset, off_t length) {
    static const auto next = Next<int (*)(int, int, off_t, off_t)>("fallocate");
    return IsFullFor(descriptor) ? static_cast<int>(Refuse()) : next(descriptor, mode, offset, length);
}

int ftruncate(int descriptor, off_t length) {
    static const auto next = Next<int (*)(int, off_t)>("ftruncate");
    struct stat status{};
    // Only growing a file needs space.
    const bool grows = fstat(descriptor, &status) == 0 && length > status.st_size;
    return grows && IsFullFor(descriptor) ? static_cast<int>(Refuse()) : next(descriptor, length);
}
}
