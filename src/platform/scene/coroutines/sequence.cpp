/*
 * Ties a sequence's coroutine frame to its owner: the `Sequence` object until it is started, and
 * the fiber afterwards.
 */
#include "platform/scene/coroutines/sequence.h"

#include "platform/scene/coroutines/scheduler.h"
#include "platform/scene/coroutines/task.h"
#include "platform/scene/world.h"

namespace platform {

Sequence Sequence::promise_type::get_return_object() {
    Sequence sequence;
    // The frame keeps its own handle too, through which a fiber resumes and destroys it.
    m_handle = sequence.m_handle = std::coroutine_handle<promise_type>::from_promise(*this);
    return sequence;
}

void Sequence::promise_type::OnEnded(bool) {
    LogUnhandled("A sequence", Error());
}

Sequence& Sequence::operator=(Sequence other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
}

Sequence::~Sequence() {
    if (m_handle)
        m_handle.destroy();
}

void Sequence::await_resume() const {
    // A finished nested frame stays suspended at its end until its `Sequence` is destroyed, so its
    // error can still be read here.
    if (m_handle && m_handle.promise().Error())
        std::rethrow_exception(m_handle.promise().Error());
}

void SequenceHandle::Stop() {
    if (m_fiber)
        m_fiber->Stop();
    m_fiber = nullptr;
}

SequenceHandle StartSequence(const Tracked& host, Sequence sequence) {
    return World::Get().GetScheduler().Start(std::move(sequence), host.GetLife(), nullptr);
}

} // namespace platform
