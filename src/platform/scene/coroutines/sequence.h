#pragma once

#include "platform/scene/coroutines/waits.h"

namespace platform {

/// A coroutine on the frame clock. It does nothing until it is started on a host or awaited by another coroutine, which
/// then also gets its exceptions. Take parameters by value, and never make one from a capturing lambda.
class [[nodiscard]] Sequence : public Awaiter<Sequence> {
public:
    struct promise_type final : CoroutineFrame {
        using CoroutineFrame::CoroutineFrame;

        Sequence get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        void return_void() {}

    private:
        void OnEnded(bool hasFinished) override;
    };

    /// No sequence; starting or awaiting it does nothing.
    Sequence() = default;
    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence other) noexcept;
    ~Sequence();

    explicit operator bool() const { return static_cast<bool>(m_handle); }

    bool await_ready() const { return !m_handle || m_handle.done(); }
    void OnSuspend(Fiber& fiber) { fiber.Call(m_handle.promise()); }
    void await_resume() const;

private:
    friend class Scheduler;

    CoroutineFrame& Release() { return std::exchange(m_handle, {}).promise(); }

    std::coroutine_handle<promise_type> m_handle;
};

/// A started sequence. Every operation is harmless on an empty, finished or stale handle.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Fiber& fiber) : m_fiber(&fiber) {}

    bool IsRunning() const { return m_fiber && !m_fiber->HasEnded(); }
    /// Also stops the sequences nested in it.
    void Stop();

    auto operator co_await() const {
        return Until([handle = *this] { return !handle.IsRunning(); });
    }

private:
    Ref<Fiber> m_fiber;
};

/// Runs a sequence to its first wait, for a host that is no component. It ends when the host is destroyed.
SequenceHandle StartSequence(const Tracked& host, Sequence sequence);

} // namespace platform
