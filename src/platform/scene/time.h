#pragma once

#include <cstdint>

#include "platform/base/clock.h"

namespace platform {

/// The world's clocks, in seconds. All but `Real` stand still within a frame, and all are above 0 in the first one.
class Time {
public:
    /// The scaled length of this frame; inside a fixed step, the length of that step.
    static float Delta();
    static float UnscaledDelta();
    /// The sum of the scaled frames.
    static float Now();
    static float UnscaledNow();
    static double PreciseNow();
    static double PreciseUnscaledNow();
    /// Since the world began, read from the clock at this moment.
    static double Real();
    static Ticks UtcNow();
    static std::int64_t FrameCount();

    static float FixedDelta();
    static void SetFixedDelta(float seconds);
    static bool IsInFixedStep();
    /// How far this frame lies between the last fixed step and the next, from 0 to 1.
    static float FixedStepFraction();

    static float Scale();
    static void SetScale(float scale);
};

/// The state behind `Time`.
class FrameClock {
public:
    explicit FrameClock(const Clock& source) : m_source(source), m_start(source.Seconds()), m_lastReading(m_start) {}

    const Clock& Source() const { return m_source; }

    void BeginFrame();
    /// Takes one fixed step out of the time that has built up; false when there is not enough left.
    bool BeginFixedStep();

private:
    friend class Time;

    const Clock& m_source;
    double m_start;
    double m_lastReading;
    double m_now = 0;
    double m_unscaledNow = 0;
    double m_unsimulated = 0;
    std::int64_t m_frameCount = 0;
    float m_delta = 0;
    float m_unscaledDelta = 0;
    float m_fixedDelta = 0.02f;
    float m_scale = 1;
    bool m_isInFixedStep = false;
};

} // namespace platform
