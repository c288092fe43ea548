#include "tools/load/processes.h"

#include <poll.h>
#include <sched.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tools {

namespace {

/// Repeats a read or a write until all of it is done; false when the pipe has closed or failed.
template <class Byte, class Call>
bool Whole(Byte* bytes, size_t size, const Call& call) {
    while (size > 0) {
        const ssize_t count = call(bytes, size);
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

/// The parent's ends of its workers' pipes. A worker inherits them all, and must close them: a pipe whose other end a
/// sibling still holds open never tells its worker that the parent has gone.
std::vector<int>& ParentEnds() {
    static std::vector<int> ends;
    return ends;
}

} // namespace

bool ReadAll(int file, void* data, size_t size) {
    return Whole(static_cast<char*>(data), size, [file](char* bytes, size_t left) { return read(file, bytes, left); });
}

bool WriteAll(int file, const void* data, size_t size) {
    return Whole(static_cast<const char*>(data), size,
                 [file](const char* bytes, size_t left) { return write(file, bytes, left); });
}

void PinTo(std::span<const int> cpus) {
    if (cpus.empty())
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus)
        CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

std::vector<int> AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set))
                cpus.push_back(cpu);
        }
    }
    return cpus;
}

bool Pipe::IsReadable() const {
    pollfd entry{.fd = in, .events = POLLIN, .revents = 0};
    return poll(&entry, 1, 0) > 0;
}

Worker::Worker(std::span<const int> cpus, const std::function<int(const Pipe& parent)>& body) {
    int down[2];
    int up[2];
    if (pipe(down) != 0 || pipe(up) != 0)
        throw std::runtime_error("The load cannot make a pipe for its workers");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("The load cannot start a worker");
    if (m_pid == 0) {
        close(down[1]);
        close(up[0]);
        for (const int end : ParentEnds())
            close(end);
        PinTo(cpus);
        // Never back into the parent's code: what it holds is the parent's to clean up.
        _exit(body(Pipe{.in = down[0], .out = up[1]}));
    }
    close(down[0]);
    close(up[1]);
    m_child = {.in = up[0], .out = down[1]};
    ParentEnds().insert(ParentEnds().end(), {m_child.in, m_child.out});
}

Worker::~Worker() {
    std::erase_if(ParentEnds(), [this](int end) { return end == m_child.in || end == m_child.out; });
    close(m_child.in);
    close(m_child.out);
    waitpid(m_pid, nullptr, 0);
}

} // namespace tools
