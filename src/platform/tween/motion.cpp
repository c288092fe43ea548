/*
 * Plays motions over time. Once a frame Motions::Advance hands the seconds to each motion that is
 * not paused, which adds them up and seeks to that moment. Seek turns a time into loops done,
 * ApplyAt turns those into an eased progress, and the subclass shows it in Apply. Killed motions
 * stay listed until the pass ends.
 */
#include "platform/tween/motion.h"

#include <ranges>

#include "platform/scene/world.h"

namespace platform {

void Motion::Advance(float seconds) {
    Seek(m_elapsed += seconds);
    if (m_isComplete)
        Kill(false);
}

void Motion::Seek(double time) {
    const bool isWaiting = time < delay;
    // Before the delay is over no start value is read. Once begun, a time back inside the delay
    // shows the start.
    if (IsKilled() || (isWaiting && !m_hasBegun))
        return;
    BeginOnce();

    // A length summed in floats may fall a hair short of the end.
    constexpr double tolerance = 1e-6;
    const double played = time - delay;
    const double lastLoop = std::max(loops, 1);
    const bool isEndless = loops == k_loopForever && duration > 0;
    // With a duration of 0 this holds as soon as the delay is over, so the division below never
    // meets that 0.
    const bool isAtEnd = !isEndless && !isWaiting && played + tolerance >= duration * lastLoop;
    const bool wasComplete = std::exchange(m_isComplete, isAtEnd);
    // A start handler may have killed the motion, and a second seek past the end must not complete
    // it again.
    if (IsKilled() || (isAtEnd && wasComplete))
        return;
    ApplyAt(isAtEnd ? lastLoop : isWaiting ? 0 : played / duration);
    OnUpdateEvent();
    if (isAtEnd && !IsKilled())
        OnCompleteEvent();
}

void Motion::BeginOnce() {
    if (std::exchange(m_hasBegun, true))
        return;
    const float distance = Begin();
    if (isSpeedBased)
        duration = duration > 0 ? distance / duration : 0;
    OnStartEvent();
}

void Motion::ApplyAt(double loopsDone) {
    // A boundary belongs to the loop it ends: 2.4 loops done is loop 2 at 0.4, but 2.0 is loop 1
    // at 1, so a last loop ends on 1 and not on 0.
    const std::int64_t loop = std::max<std::int64_t>(TruncateToInt<std::int64_t>(std::ceil(loopsDone)) - 1, 0);
    if (loop > std::exchange(m_loop, loop) && loopType == LoopType::Restart)
        Rewind();
    const auto forward = static_cast<float>(loopsDone - static_cast<double>(loop));
    const float t = loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - forward : forward;
    Apply(curve ? curve->Evaluate(t * curve->Duration()) : Evaluate(ease, t));
}

void Motion::Kill(bool complete) {
    if (complete && loops != k_loopForever && !IsKilled()) {
        BeginOnce();
        Seek(k_infinity);
    }
    // Set before the event, so a handler that kills the motion again does not raise it twice.
    if (!std::exchange(m_isKilled, true))
        OnKillEvent();
}

Motions::Motions() {
    World::Get().On(Phase::Tweens).Add(this, &Motions::Advance);
}

Motion& Motions::Add(std::unique_ptr<Motion> motion) {
    return *m_motions.emplace_back(std::move(motion));
}

// Leaves a null in the motion's place, because a pass may be walking the list by index.
std::unique_ptr<Motion> Motions::Take(const Motion* motion) {
    for (std::unique_ptr<Motion>& owned : m_motions | std::views::reverse)
        if (owned.get() == motion)
            return std::move(owned);
    return nullptr;
}

int Motions::Kill(Life target, bool complete) {
    int killed = 0;
    for (std::size_t i = 0, count = m_motions.size(); i < count; ++i) {
        if (Motion* motion = m_motions[i].get(); motion && motion->target == target && !motion->IsKilled()) {
            motion->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

bool Motions::HasAny(Life target) const {
    return std::ranges::any_of(
        m_motions, [&](const auto& motion) { return motion && motion->target == target && !motion->IsKilled(); });
}

void Motions::Advance() {
    // Handlers may add motions and so move the vector's storage, hence the index. New ones lie
    // past `count` and wait for the next pass.
    for (std::size_t i = 0, count = m_motions.size(); i < count; ++i) {
        Motion* motion = m_motions[i].get();
        if (!motion || motion->isPaused)
            continue;
        try {
            motion->Advance(motion->isUnscaled ? Time::UnscaledDelta() : Time::Delta());
        } catch (const std::exception& error) {
            LogError("A tween failed: {}", error.what());
            motion->Kill(false);
        }
    }
    std::erase_if(m_motions, [](const auto& motion) { return !motion || motion->IsKilled(); });
}

} // namespace platform
