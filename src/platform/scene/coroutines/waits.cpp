/*
 * Turns each duration into an absolute frame or time at the moment it is awaited.
 */
#include "platform/scene/coroutines/waits.h"

#include "platform/scene/time.h"

namespace platform {

void NextFrame::OnSuspend(Fiber& fiber) const {
    fiber.Suspend({.frame = Time::FrameCount()});
}

void Frames::OnSuspend(Fiber& fiber) const {
    // A wait is due once the frame count exceeds the stored one: at frame 100, a count of 3 stores
    // 102 and resumes at 103.
    fiber.Suspend({.frame = Time::FrameCount() + count - 1});
}

void Seconds::OnSuspend(Fiber& fiber) const {
    fiber.Suspend({.frame = Time::FrameCount(), .scaledTime = Time::PreciseNow() + duration});
}

void RealSeconds::OnSuspend(Fiber& fiber) const {
    fiber.Suspend({.frame = Time::FrameCount(), .unscaledTime = Time::PreciseUnscaledNow() + duration});
}

} // namespace platform
