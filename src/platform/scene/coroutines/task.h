#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/scene/coroutines/sequence.h"

namespace platform {

/// What awaiting a task throws when the task's owner was destroyed first. Uncaught, it ends the awaiter quietly.
class TaskDropped : public std::runtime_error {
public:
    TaskDropped() : std::runtime_error("The task's owner is gone") {}
};

/// Logs an exception that nobody will catch; none, or a `TaskDropped`, logs nothing.
void LogUnhandled(std::string_view what, const std::exception_ptr& error);

/// The outcome of a task, less its value.
class TaskOutcome {
public:
    TaskOutcome() = default;
    TaskOutcome(const TaskOutcome&) = delete;
    ~TaskOutcome();

    bool IsDone() const { return m_isDone; }
    bool HasFailed() const { return m_error != nullptr; }
    /// Resumes those who wait, inside the call.
    void Finish(std::exception_ptr error);
    void AddWaiter(Fiber& fiber);
    void ThrowIfFailed();

protected:
    /// Makes it unfinished again, for a new task.
    void Reset();

private:
    /// Most tasks have one awaiter, which needs no list.
    Ref<Fiber> m_firstWaiter;
    std::vector<Ref<Fiber>> m_moreWaiters;
    std::exception_ptr m_error;
    bool m_isDone = false;
    bool m_isObserved = false;
};

template <typename T>
struct TaskState : TaskOutcome {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;

    void Reset() {
        TaskOutcome::Reset();
        value.reset();
    }
};

/// Runs a task's frame to its first wait as soon as it is called.
struct StartTask : std::suspend_always {
    CoroutineFrame& frame;
    void await_suspend(std::coroutine_handle<>) const;
};

template <typename T>
class TaskFrame : public CoroutineFrame {
public:
    using CoroutineFrame::CoroutineFrame;

    StartTask initial_suspend() noexcept { return {{}, *this}; }

protected:
    void OnEnded(bool hasFinished) override {
        m_state->Finish(hasFinished ? Error() : std::make_exception_ptr(TaskDropped()));
    }

    std::shared_ptr<TaskState<T>> m_state = std::make_shared<TaskState<T>>();
};

template <typename T>
struct TaskReturn : TaskFrame<T> {
    using TaskFrame<T>::TaskFrame;
    void return_value(T value) { this->m_state->value.emplace(std::move(value)); }
};

template <>
struct TaskReturn<void> : TaskFrame<void> {
    using TaskFrame::TaskFrame;
    void return_void() {}
};

/// A coroutine with a result. It runs to its first wait when called and goes on whether or not anyone keeps or awaits
/// it; an error that nobody awaited is logged. A member task outlives hiding, but is dropped when its object (a
/// `Tracked` one) is destroyed. It can await all that a sequence can. Take parameters by value.
template <typename T = void>
class Task : public Awaiter<Task<T>> {
public:
    struct promise_type final : TaskReturn<T> {
        using TaskReturn<T>::TaskReturn;

        Task get_return_object() {
            this->m_handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this->m_state);
        }
    };

    explicit Task(std::shared_ptr<TaskState<T>> state) : m_state(std::move(state)) {}

    bool IsDone() const { return m_state->IsDone(); }
    bool HasFailed() const { return m_state->HasFailed(); }

    /// The value of a task that is done, or its exception.
    T Result() const {
        m_state->ThrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>)
            return *m_state->value;
        else if constexpr (!std::is_void_v<T>)
            return std::move(*m_state->value);
    }

    bool await_ready() const { return IsDone(); }
    void OnSuspend(Fiber& fiber) const { m_state->AddWaiter(fiber); }
    T await_resume() const { return Result(); }

private:
    std::shared_ptr<TaskState<T>> m_state;
};

/// A task that is completed by hand, on the main thread. Only the first completion counts; copies share it.
template <typename T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(m_state); }
    bool IsDone() const { return m_state->IsDone(); }

    /// Starts over with a new, unfinished task, for a source that is used again and again. Once no copy of the source
    /// nor any of its tasks is left, the last task's state is taken for it, so that this allocates nothing.
    void Renew() {
        if (m_state.use_count() == 1)
            m_state->Reset();
        else
            m_state = std::make_shared<TaskState<T>>();
    }

    /// Those who await the task go on inside this call.
    template <typename... Args>
    void Complete(Args&&... value) const {
        if (!IsDone())
            m_state->value.emplace(std::forward<Args>(value)...);
        Fail(nullptr);
    }

    void Fail(std::exception_ptr error) const {
        // An awaiter may destroy this source.
        const auto state = m_state;
        state->Finish(std::move(error));
    }

private:
    std::shared_ptr<TaskState<T>> m_state = std::make_shared<TaskState<T>>();
};

/// Waits for every task, then throws the first error if there was one.
template <typename T>
Task<> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstError;
    for (Task<T>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            firstError = firstError ? firstError : std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

} // namespace platform
