/*
 * Runs chains of nested coroutine frames and recycles their memory. A fiber resumes its innermost
 * frame until that frame waits, and records the wait, which a scheduler pass or a waker later
 * matches to go on. Ending is only a state that is tested before each resume; the frames are freed
 * with the fiber.
 */
#include "platform/scene/coroutines/fiber.h"

#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr std::size_t k_sizeStep = 64;
#ifdef STORMVALE_SANITIZE
// The sanitizer must see each free.
constexpr std::size_t k_largestRecycled = 0;
#else
constexpr std::size_t k_largestRecycled = 2048;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// One list per 64-byte class, with blocks rounded up to fit the whole class: 100 bytes use list 1
// and a 128-byte block, 2048 bytes use list 32 and 2112. The lists are shared without a lock, so
// frames must be made and freed on one thread.
FreeBlock*& FreeList(std::size_t size) {
    static constinit std::array<FreeBlock*, k_largestRecycled / k_sizeStep + 1> lists{};
    return lists[size / k_sizeStep];
}

} // namespace

void* Recycled::operator new(std::size_t size) {
    if (size > k_largestRecycled)
        return ::operator new(size);
    FreeBlock*& first = FreeList(size);
    return first ? std::exchange(first, first->next) : ::operator new((size / k_sizeStep + 1) * k_sizeStep);
}

void Recycled::operator delete(void* memory, std::size_t size) {
    if (size > k_largestRecycled)
        ::operator delete(memory);
    else
        FreeList(size) = new (memory) FreeBlock{FreeList(size)};
}

Fiber::Fiber(CoroutineFrame& root, Life host, const GameObject* hostObject)
    : m_root(root),
      m_innermost(&root),
      m_host(host),
      m_hostObject(hostObject),
      m_hostDeactivations(hostObject ? hostObject->DeactivationCount() : 0) {
    root.m_fiber = this;
}

// Each frame owns the one nested in it.
Fiber::~Fiber() {
    m_root.m_handle.destroy();
}

// Compares counts rather than the active flag, so hiding and showing the object between two passes
// still ends the fiber: a count of 3 at the start has become 4.
bool Fiber::HasEnded() const {
    return m_isStopped || m_host.HasEnded() || m_root.m_owner.HasEnded() ||
           (m_hostObject && m_hostObject->DeactivationCount() != m_hostDeactivations);
}

void Fiber::Call(CoroutineFrame& nested) {
    nested.m_fiber = this;
    nested.m_caller = std::exchange(m_innermost, &nested);
}

// Entering and leaving a nested frame both come back to this loop, so an ended fiber gets no further either way.
void Fiber::Run() {
    // Clears the old wait, so that an outcome finishing while the frames run cannot wake this
    // fiber a second time.
    m_wait = {ResumePoint::WhenWoken};
    while (!HasEnded()) {
        SkipOrphanedFrames();
        CoroutineFrame& frame = *m_innermost;
        frame.m_handle.resume();
        if (!frame.m_handle.done()) {
            // An unchanged innermost frame is really waiting. Otherwise `Call` has put a nested
            // frame there, which the next turn enters.
            if (m_innermost == &frame)
                return;
        } else if (frame.m_caller) {
            m_innermost = frame.m_caller;
        } else {
            // Set before the call, because `OnEnded` can resume other fibers, and `Abandon` must
            // not report this one again.
            m_isStopped = m_hasToldRoot = true;
            frame.OnEnded(true);
        }
    }
}

/// A nested frame whose owner is gone ends there, and its caller goes on.
bool Fiber::SkipOrphanedFrames() {
    // The walk goes on to the root, so the outermost orphan decides: if A and C are orphaned in
    // root, A, B, C, the root goes on. The root's own owner is left to `HasEnded`.
    const CoroutineFrame* before = m_innermost;
    for (CoroutineFrame* frame = m_innermost; frame->m_caller; frame = frame->m_caller)
        if (frame->m_owner.HasEnded())
            m_innermost = frame->m_caller;
    return m_innermost != before;
}

bool Fiber::IsDue(ResumePoint point) {
    if (point != ResumePoint::Frame)
        return m_wait.point == point;
    // Must precede the wait's condition, which may use the owner that is gone. The lost frame's
    // wait no longer counts, so the caller is due at once.
    if (SkipOrphanedFrames())
        return true;
    return m_wait.point == point && Time::FrameCount() > m_wait.frame && Time::PreciseNow() >= m_wait.scaledTime &&
           Time::PreciseUnscaledNow() >= m_wait.unscaledTime && (!m_wait.isReady || m_wait.isReady(m_wait.context));
}

void Fiber::RunIfDue(ResumePoint point) {
    try {
        if (!HasEnded() && IsDue(point))
            Run();
    } catch (const std::exception& error) {
        LogError("The condition of a wait failed: {}", error.what());
        Stop();
    }
}

void Fiber::Wake(const void* waker) {
    if (m_wait.point == ResumePoint::WhenWoken && m_wait.context == waker)
        Run();
}

void Fiber::Abandon() {
    if (!std::exchange(m_hasToldRoot, true))
        m_root.OnEnded(false);
}

} // namespace platform
