#pragma once

#include <functional>
#include <span>
#include <sys/types.h>
#include <vector>

namespace tools {

bool ReadAll(int file, void* data, size_t size);
bool WriteAll(int file, const void* data, size_t size);
/// Keeps the calling process to these processors.
void PinTo(std::span<const int> cpus);
/// The processors that this process may run on.
std::vector<int> AllowedCpus();

/// Both ends of a child process's conversation with its parent.
struct Pipe {
    int in = -1;
    int out = -1;

    bool Read(void* data, size_t size) const { return ReadAll(in, data, size); }
    bool Write(const void* data, size_t size) const { return WriteAll(out, data, size); }
    /// Whether something can be read at once, or the other end has gone.
    bool IsReadable() const;
};

/// A child process of the load, which talks to it over a pipe each way.
class Worker {
public:
    /// Runs `body` in a child process kept to `cpus` (all of them when empty); what it returns is the child's exit
    /// code.
    Worker(std::span<const int> cpus, const std::function<int(const Pipe& parent)>& body);
    /// Closes the pipes, which tells a child that still waits to give up, and waits for it to end.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    const Pipe& Child() const { return m_child; }

private:
    pid_t m_pid = -1;
    Pipe m_child;
};

} // namespace tools
