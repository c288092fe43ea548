#pragma once

#include <memory>
#include <vector>

#include "platform/scene/coroutines/sequence.h"

namespace platform {

/// Owns the world's fibers and resumes them in the order in which they were started.
class Scheduler {
public:
    SequenceHandle Start(Sequence sequence, Life host, const GameObject* hostObject);
    SequenceHandle Start(CoroutineFrame& root, Life host, const GameObject* hostObject);
    void StopAllOf(Life host);

    void Resume(ResumePoint point);
    /// Frames are freed only here, between frames, when none of them can be running.
    void FreeEnded();
    /// Drops every fiber unfinished, and lets no new one run.
    void Close();

private:
    std::vector<std::unique_ptr<Fiber>> m_fibers;
    bool m_isClosed = false;
};

} // namespace platform
