#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/event.h"
#include "platform/math/curve.h"
#include "platform/scene/coroutines/fiber.h"
#include "platform/tween/ease.h"

// The state behind a `Tween` handle. Game code uses tween.h.
namespace platform {

enum class LoopType { Restart, Yoyo };
ENUM_NAMES(LoopType, Restart, Yoyo);

constexpr int k_loopForever = -1;

/// A change over time, which can be put at any moment of itself.
class Motion : public Tracked, public Recycled {
public:
    Life target;
    /// For a speed-based motion, units a second until it begins.
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    bool isUnscaled = false;
    bool isSpeedBased = false;
    bool isPaused = false;

    Event<> OnStartEvent;
    Event<> OnUpdateEvent;
    Event<> OnCompleteEvent;
    Event<> OnKillEvent;

    bool IsKilled() const { return m_isKilled || target.HasEnded(); }
    /// Delay and loops included; an endless motion counts as one loop.
    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

    /// Moves a motion that is in no sequence on, and kills it at its end.
    void Advance(float seconds);
    /// Shows the moment `time`, counted from before the delay.
    void Seek(double time);
    virtual void Kill(bool complete);

protected:
    /// Reads the start value, and answers the distance to go.
    virtual float Begin() = 0;
    /// `progress` is eased, so it may leave 0 to 1.
    virtual void Apply(float progress) = 0;
    /// Called between two loops that restart.
    virtual void Rewind() {}

private:
    void BeginOnce();
    void ApplyAt(double loopsDone);

    double m_elapsed = 0;
    std::int64_t m_loop = 0;
    bool m_hasBegun = false;
    bool m_isComplete = false;
    bool m_isKilled = false;
};

/// Owns the world's motions and advances them once a frame.
class Motions : public Tracked {
public:
    Motions();

    Motion& Add(std::unique_ptr<Motion> motion);
    /// Hands a motion over to a sequence; null if it is not here.
    std::unique_ptr<Motion> Take(const Motion* motion);
    int Kill(Life target, bool complete);
    bool HasAny(Life target) const;

private:
    void Advance();

    /// Null where a sequence took one during this frame.
    std::vector<std::unique_ptr<Motion>> m_motions;
};

} // namespace platform
