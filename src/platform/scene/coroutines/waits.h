#pragma once

#include <utility>

#include "platform/scene/coroutines/fiber.h"

// What sequences and tasks `co_await`. Each is a duration, so one value can be awaited again and again.
namespace platform {

/// Resumes after the next frame's frame steps.
struct NextFrame : Awaiter<NextFrame> {
    void OnSuspend(Fiber& fiber) const;
};

struct Frames : Awaiter<Frames> {
    explicit Frames(int count) : count(count) {}
    bool await_ready() const { return count <= 0; }
    void OnSuspend(Fiber& fiber) const;

    int count;
};

/// Resumes after this frame is drawn.
struct EndOfFrame : Awaiter<EndOfFrame> {
    void OnSuspend(Fiber& fiber) const { fiber.Suspend({ResumePoint::EndOfFrame}); }
};

struct NextFixedStep : Awaiter<NextFixedStep> {
    void OnSuspend(Fiber& fiber) const { fiber.Suspend({ResumePoint::FixedStep}); }
};

/// Follows the time scale, also when that changes during the wait. It lasts at least a frame.
struct Seconds : Awaiter<Seconds> {
    explicit Seconds(double duration) : duration(duration) {}
    void OnSuspend(Fiber& fiber) const;

    double duration;
};

struct RealSeconds : Awaiter<RealSeconds> {
    explicit RealSeconds(double duration) : duration(duration) {}
    void OnSuspend(Fiber& fiber) const;

    double duration;
};

/// Tests at once, and then once a frame: `co_await Until([this] { return m_isReady; });`
template <typename Condition>
struct Until : Awaiter<Until<Condition>> {
    explicit Until(Condition condition) : condition(std::move(condition)) {}

    bool await_ready() { return static_cast<bool>(condition()); }
    void OnSuspend(Fiber& fiber) {
        fiber.Suspend(
            {.isReady = [](void* self) { return static_cast<Until*>(self)->await_ready(); }, .context = this});
    }

    Condition condition;
};

template <typename Condition>
auto While(Condition condition) {
    return Until([condition]() mutable { return !condition(); });
}

} // namespace platform
