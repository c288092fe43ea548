#include "platform/scene/coroutines/scheduler.h"

#include "platform/scene/time.h"

namespace platform {

SequenceHandle Scheduler::Start(Sequence sequence, Life host, const GameObject* hostObject) {
    return sequence ? Start(sequence.Release(), host, hostObject) : SequenceHandle();
}

SequenceHandle Scheduler::Start(CoroutineFrame& root, Life host, const GameObject* hostObject) {
    Fiber& fiber = *m_fibers.emplace_back(std::make_unique<Fiber>(root, host, hostObject));
    if (m_isClosed)
        fiber.Stop();
    fiber.Run();
    return SequenceHandle(fiber);
}

void Scheduler::StopAllOf(Life host) {
    for (const auto& fiber : m_fibers)
        if (fiber && fiber->IsHostedBy(host))
            fiber->Stop();
}

// Nothing that a fiber runs begins a frame, so the clocks stay as they were read.
void Scheduler::Resume(ResumePoint point) {
    const WaitClock clock{Time::FrameCount(), Time::PreciseNow(), Time::PreciseUnscaledNow()};
    for (std::size_t i = 0, count = m_fibers.size(); i < count; ++i)
        if (Fiber& fiber = *m_fibers[i]; fiber.MayBeDue(point, clock))
            fiber.RunIfDue(point);
}

// Abandoning a task resumes those who await it, and they may start more.
void Scheduler::FreeEnded() {
    for (std::size_t i = 0; i < m_fibers.size(); ++i) {
        if (m_fibers[i]->HasEnded()) {
            m_fibers[i]->Abandon();
            m_fibers[i].reset();
        }
    }
    std::erase(m_fibers, nullptr);
}

void Scheduler::Close() {
    m_isClosed = true;
    for (const auto& fiber : m_fibers)
        fiber->Stop();
    while (!m_fibers.empty())
        std::exchange(m_fibers, {}).clear();
}

} // namespace platform
