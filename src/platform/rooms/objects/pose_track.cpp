/*
 * Serialises pose samples and plays them back on a timeline whose zero is the newest sample, so
 * the playhead is usually negative. Add takes only samples newer than the last, shifts the
 * playhead when the zero moves, and measures its drift; Advance moves it on, drops the samples it
 * has passed and blends the first two that remain.
 */
#include "platform/rooms/objects/pose_track.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

/// The playhead runs at most this much fast or slow to work off a drift.
constexpr float k_maxSpeedChange = 0.05f;
/// A drift too large to work off.
constexpr float k_resyncMs = 250;
/// A longer silence means that the object stood still; a shorter one that packets were lost.
constexpr int32_t k_restGapMs = 250;
/// Far beyond any level, and small enough that arithmetic on it stays finite.
constexpr float k_maxCoordinate = 1e6f;

// The unsigned subtraction wraps, so a gap is right even across an overflow of the clock: from
// 4294967290 to 4 it is 10 ms.
int32_t MsBetween(const PoseSample& earlier, const PoseSample& later) {
    return static_cast<int32_t>(later.time - earlier.time);
}

bool IsPlausible(const NetworkPose& pose) {
    return pose.position.Length() < k_maxCoordinate && std::abs(Dot(pose.rotation, pose.rotation) - 1) < 0.1f;
}

} // namespace

void PoseSample::Write(protocol::Writer& writer) const {
    writer.Write(time);
    writer.Write(teleports);
    writer.Write(poseCount);
    for (const NetworkPose& pose : std::span(poses).first(poseCount))
        writer.Write(pose);
}

void PoseSample::Read(protocol::Reader& reader) {
    reader.Read(time);
    reader.Read(teleports);
    reader.Read(poseCount);
    // Tested before the loop, since a span of more than k_maxPoses would run past the array.
    if (poseCount > k_maxPoses)
        return reader.Fail();
    for (NetworkPose& pose : std::span(poses).first(poseCount)) {
        reader.Read(pose);
        if (!IsPlausible(pose))
            reader.Fail();
    }
}

void PoseTrack::Add(const PoseSample& sample, int intervalMs, int delayMs) {
    if (m_count == 0) {
        Push(sample);
        m_playheadMs = static_cast<float>(-delayMs);
        m_driftMs = 0;
        return;
    }
    const int32_t gapMs = MsBetween(Newest(), sample);
    if (gapMs <= 0)
        return;

    if (gapMs > std::max(k_restGapMs, intervalMs)) {
        // Repeats the last pose one interval before the new sample. With samples at 0 and 1000 and
        // an interval of 33, the object rests until 967 and then moves, instead of creeping for a
        // whole second.
        PoseSample lastAtRest = Newest();
        lastAtRest.time = sample.time - static_cast<uint32_t>(intervalMs);
        Push(lastAtRest);
    }
    Push(sample);

    // The zero has moved to the new sample, so the same moment lies further back. At -80, a gap of
    // 33 gives -113; with a delay of 100 the drift is 13, worked off by running fast.
    m_playheadMs -= static_cast<float>(gapMs);
    m_driftMs = static_cast<float>(-delayMs) - m_playheadMs;
    if (std::abs(m_driftMs) > k_resyncMs)
        m_playheadMs += std::exchange(m_driftMs, 0);
}

const PoseSample* PoseTrack::Advance(float elapsedMs) {
    if (m_count == 0)
        return nullptr;
    const float correction = std::clamp(m_driftMs, -elapsedMs * k_maxSpeedChange, elapsedMs * k_maxSpeedChange);
    m_driftMs -= correction;
    m_playheadMs += elapsedMs + correction;
    while (m_count > 1 && TimeOf(m_samples[1]) <= m_playheadMs)
        DropOldest();

    // With one sample left, the second slot holds stale data, so the count is tested before it is
    // read.
    const PoseSample& from = m_samples[0];
    const PoseSample& to = m_samples[1];
    if (m_count == 1 || from.teleports != to.teleports)
        return &from;

    const float progress = (m_playheadMs - TimeOf(from)) / static_cast<float>(MsBetween(from, to));
    m_shown = from;
    for (size_t index = 0; index < std::min(from.poseCount, to.poseCount); ++index) {
        m_shown.poses[index] = {Lerp(from.poses[index].position, to.poses[index].position, progress),
                                Slerp(from.poses[index].rotation, to.poses[index].rotation, progress)};
    }
    return &m_shown;
}

void PoseTrack::Push(const PoseSample& sample) {
    if (m_count == k_capacity)
        DropOldest();
    m_samples[m_count++] = sample;
}

void PoseTrack::DropOldest() {
    std::shift_left(m_samples.begin(), m_samples.begin() + m_count, 1);
    --m_count;
}

float PoseTrack::TimeOf(const PoseSample& sample) const {
    return -static_cast<float>(MsBetween(sample, Newest()));
}

} // namespace platform
