/*
 * Derives the frame's times from one clock reading and stores up scaled time, from which fixed
 * steps are drawn. BeginFrame comes first, then BeginFixedStep until it answers false. The static
 * readers use the current world's clock, so a world must exist.
 */
#include "platform/scene/time.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace platform {
namespace {

/// A stall is not simulated in full, or catching up would stall the next frame too.
constexpr double k_longestScaledFrame = 1.0 / 3;
constexpr double k_shortestFrame = 1e-6;
constexpr float k_shortestFixedStep = 1e-4f;

FrameClock& State() {
    return World::Get().GetFrameClock();
}

} // namespace

void FrameClock::BeginFrame() {
    const double reading = m_source.Seconds();
    const double elapsed = std::max(reading - std::exchange(m_lastReading, reading), k_shortestFrame);
    // The cap comes before the scale: a 0.5 s stall at scale 2 gives an unscaled delta of 0.5 and
    // a scaled one of about 0.67.
    const double scaled = std::min(elapsed, k_longestScaledFrame) * m_scale;
    m_unscaledDelta = static_cast<float>(elapsed);
    m_delta = static_cast<float>(scaled);
    m_unscaledNow += elapsed;
    m_now += scaled;
    m_unsimulated += scaled;
    ++m_frameCount;
}

bool FrameClock::BeginFixedStep() {
    // The failing call that ends the loop also clears the flag, on which Delta depends. With 0.05
    // s stored and steps of 0.02, two calls succeed and 0.01 stays for later, a fraction of 0.5.
    m_isInFixedStep = m_unsimulated >= m_fixedDelta;
    if (m_isInFixedStep)
        m_unsimulated -= m_fixedDelta;
    return m_isInFixedStep;
}

float Time::Delta() {
    return State().m_isInFixedStep ? State().m_fixedDelta : State().m_delta;
}

float Time::UnscaledDelta() {
    return State().m_unscaledDelta;
}

float Time::Now() {
    return static_cast<float>(State().m_now);
}

float Time::UnscaledNow() {
    return static_cast<float>(State().m_unscaledNow);
}

double Time::PreciseNow() {
    return State().m_now;
}

double Time::PreciseUnscaledNow() {
    return State().m_unscaledNow;
}

double Time::Real() {
    return State().m_source.Seconds() - State().m_start;
}

Ticks Time::UtcNow() {
    return State().m_source.UtcNow();
}

std::int64_t Time::FrameCount() {
    return State().m_frameCount;
}

float Time::FixedDelta() {
    return State().m_fixedDelta;
}

void Time::SetFixedDelta(float seconds) {
    // A step of zero would never use up the stored time, so the fixed steps would not end.
    State().m_fixedDelta = std::max(k_shortestFixedStep, seconds);
}

bool Time::IsInFixedStep() {
    return State().m_isInFixedStep;
}

float Time::FixedStepFraction() {
    return Clamp01(static_cast<float>(State().m_unsimulated) / State().m_fixedDelta);
}

float Time::Scale() {
    return State().m_scale;
}

void Time::SetScale(float scale) {
    State().m_scale = std::max(0.0f, scale);
}

} // namespace platform
