#pragma once

#include <csignal>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

/// A program that a test runs. It is killed with this object, unless it has ended.
class Process {
public:
    explicit Process(std::vector<std::string> arguments) {
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        if (posix_spawnp(&m_id, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
            throw std::runtime_error("cannot start " + arguments[0]);
    }

    Process(Process&& other) noexcept : m_id(std::exchange(other.m_id, 0)), m_status(other.m_status) {}
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process& operator=(Process&&) = delete;

    ~Process() {
        if (m_id != 0)
            End(SIGKILL);
    }

    pid_t Id() const { return m_id; }

    int End(int signal) {
        if (m_id != 0)
            kill(m_id, signal);
        return Wait();
    }

    /// Whether the program has ended, without waiting for it; its status is kept for `Wait`.
    bool HasEnded() {
        if (m_id != 0 && waitpid(m_id, &m_status, WNOHANG) == m_id)
            m_id = 0;
        return m_id == 0;
    }

    /// The exit status; 0 means success.
    int Wait() {
        if (m_id != 0)
            waitpid(std::exchange(m_id, 0), &m_status, 0);
        return m_status;
    }

private:
    pid_t m_id = 0;
    int m_status = 0;
};

} // namespace platform
