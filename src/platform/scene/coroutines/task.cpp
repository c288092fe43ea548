/*
 * Carries a task's completion to the fibers that await it. An awaiting fiber is registered and
 * parked; `Finish` stores the error and wakes it, and it then collects the result or the
 * exception. An error that was never collected is logged when the outcome is reset or destroyed.
 */
#include "platform/scene/coroutines/task.h"

#include "platform/scene/coroutines/scheduler.h"
#include "platform/scene/world.h"

namespace platform {

void LogUnhandled(std::string_view what, const std::exception_ptr& error) {
    // `TaskDropped` is itself a `std::exception`, so its handler has to come first to keep it out
    // of the log.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const TaskDropped&) {
    } catch (const std::exception& cause) {
        LogError("{} failed: {}", what, cause.what());
    }
}

TaskOutcome::~TaskOutcome() {
    if (!m_isObserved)
        LogUnhandled("A task", m_error);
}

void TaskOutcome::Finish(std::exception_ptr error) {
    if (std::exchange(m_isDone, true))
        return;
    m_error = std::move(error);
    // A woken awaiter may destroy this outcome.
    const Ref<Fiber> first = std::exchange(m_firstWaiter, {});
    const std::vector<Ref<Fiber>> more = std::exchange(m_moreWaiters, {});
    if (first)
        first->Wake(this);
    // The outcome may be gone by now, so `this` serves only as an address to compare.
    for (Fiber* waiter : more)
        if (waiter)
            waiter->Wake(this);
}

void TaskOutcome::AddWaiter(Fiber& fiber) {
    if (!m_firstWaiter.GetLife().IsSet())
        m_firstWaiter = &fiber;
    else
        m_moreWaiters.emplace_back(&fiber);
    fiber.Suspend({.point = ResumePoint::WhenWoken, .context = this});
}

void TaskOutcome::Reset() {
    if (!m_isObserved)
        LogUnhandled("A task", m_error);
    m_firstWaiter = {};
    m_moreWaiters.clear();
    m_error = nullptr;
    m_isDone = false;
    m_isObserved = false;
}

void TaskOutcome::ThrowIfFailed() {
    if (!m_isDone)
        throw std::logic_error("The task is not done yet");
    m_isObserved = true;
    if (m_error)
        std::rethrow_exception(m_error);
}

void StartTask::await_suspend(std::coroutine_handle<>) const {
    // With no host object, deactivation cannot end a task; the owner held by its frame still can.
    World::Get().GetScheduler().Start(frame, {}, nullptr);
}

} // namespace platform
