#pragma once

#include <string>
#include <sys/types.h>

namespace tools {

/// A room server on loopback, in a process of its own, so that the load's clients cannot take its processor and its
/// processor time is its own alone.
class LocalServer {
public:
    /// A `cpu` of -1 leaves the server wherever the system puts it.
    explicit LocalServer(int cpu);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Address() const;
    double CpuSeconds() const;

private:
    pid_t m_pid = -1;
    uint16_t m_port = 0;
};

} // namespace tools
