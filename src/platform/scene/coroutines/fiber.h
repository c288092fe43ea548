#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

#include "platform/base/ref.h"

// The machinery that sequences and tasks share. Game code uses sequence.h and task.h.
namespace platform {

class Fiber;
class GameObject;

/// Takes its memory from free lists, so that starting a coroutine allocates nothing once the game is warm.
struct Recycled {
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);
};

/// The base of both promise types.
class CoroutineFrame : public Recycled {
public:
    CoroutineFrame() = default;

    /// A member coroutine of a `Tracked` object belongs to it, and is never resumed once that is gone.
    template <typename Self, typename... Args>
    explicit CoroutineFrame(Self& self, Args&...) {
        if constexpr (std::is_convertible_v<Self*, const Tracked*>)
            m_owner = static_cast<const Tracked&>(self).GetLife();
    }

    virtual ~CoroutineFrame() = default;

    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() { m_error = std::current_exception(); }

    Fiber& GetFiber() const { return *m_fiber; }
    const std::exception_ptr& Error() const { return m_error; }

protected:
    /// Tells the outermost frame of a fiber that it ran to its end, or never will.
    virtual void OnEnded(bool hasFinished) = 0;

    std::coroutine_handle<> m_handle;

private:
    friend class Fiber;

    Life m_owner;
    Fiber* m_fiber = nullptr;
    CoroutineFrame* m_caller = nullptr;
    std::exception_ptr m_error;
};

enum class ResumePoint : std::uint8_t { Frame, FixedStep, EndOfFrame, WhenWoken };

/// What a suspended fiber waits for. At `ResumePoint::Frame` it is also at least the next frame.
struct Wait {
    ResumePoint point = ResumePoint::Frame;
    std::int64_t frame = 0;
    double scaledTime = 0;
    double unscaledTime = 0;
    bool (*isReady)(void* context) = nullptr;
    void* context = nullptr;
};

/// The clocks that a frame's waits are measured by, read once for a pass over the fibers.
struct WaitClock {
    std::int64_t frame = 0;
    double scaledTime = 0;
    double unscaledTime = 0;
};

/// One running coroutine with those nested in it.
class Fiber final : public Tracked, public Recycled {
public:
    Fiber(CoroutineFrame& root, Life host, const GameObject* hostObject);
    ~Fiber() override;

    bool HasEnded() const;
    bool IsHostedBy(Life host) const { return m_host == host; }
    /// A fiber that stops itself goes on to its next wait.
    void Stop() { m_isStopped = true; }

    void Run();
    void RunIfDue(ResumePoint point);
    /// False only where `RunIfDue(point)` would find it not due without asking anything of the game: it waits for
    /// another point, or for a frame or a time still to come, with no nested frame that could have lost its owner.
    bool MayBeDue(ResumePoint point, const WaitClock& clock) const {
        if (point != ResumePoint::Frame)
            return m_wait.point == point;
        return m_innermost != &m_root ||
               (m_wait.point == point && clock.frame > m_wait.frame && clock.scaledTime >= m_wait.scaledTime &&
                clock.unscaledTime >= m_wait.unscaledTime);
    }
    /// Runs it if it still waits to be woken by `waker`.
    void Wake(const void* waker);
    /// Lets whoever waits for an unfinished fiber know that it never will finish.
    void Abandon();

    // Called by the running frame as it suspends.
    void Suspend(const Wait& wait) { m_wait = wait; }
    void Call(CoroutineFrame& nested);

private:
    bool IsDue(ResumePoint point);
    bool SkipOrphanedFrames();

    CoroutineFrame& m_root;
    CoroutineFrame* m_innermost;
    Life m_host;
    Ref<const GameObject> m_hostObject;
    std::uint32_t m_hostDeactivations = 0;
    Wait m_wait{ResumePoint::WhenWoken};
    bool m_isStopped = false;
    bool m_hasToldRoot = false;
};

/// The base of awaiters, which hands them the fiber of whichever kind of coroutine awaits.
template <typename Derived>
struct Awaiter {
    bool await_ready() const { return false; }
    template <std::derived_from<CoroutineFrame> Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        static_cast<Derived*>(this)->OnSuspend(handle.promise().GetFiber());
    }
    template <std::derived_from<CoroutineFrame> Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const {
        static_cast<const Derived*>(this)->OnSuspend(handle.promise().GetFiber());
    }
    void await_resume() const {}
};

} // namespace platform
