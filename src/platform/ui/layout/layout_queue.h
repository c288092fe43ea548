#pragma once

#include "platform/ui/rect_transform.h"

#include <vector>

namespace platform {

/// The layouts that something has changed since they last ran. An empty queue costs nothing.
class LayoutQueue {
public:
    /// Queues the outermost layout that depends on the rectangle, if there is any.
    void Invalidate(RectTransform& rectangle);
    void Run();
    /// Runs the layouts on and below the rectangle, active or not.
    void RunNow(RectTransform& rectangle);

private:
    void RunFrom(RectTransform& root);

    std::vector<Ref<RectTransform>> m_queued;
    std::vector<Ref<RectTransform>> m_running;
    /// Its own changes must not queue the running layout again.
    RectTransform* m_runningRoot = nullptr;
};

} // namespace platform
