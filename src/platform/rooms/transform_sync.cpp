/*
 * Samples the owner's pose and plays it back on the other clients. `TakeSample` packs the object's
 * world pose and the children's local poses into one `PoseSample`, or returns nothing at rest;
 * `Receive` puts arriving samples into `m_track`, and `Follow` applies what the track yields. It
 * takes part in the exchange only while enabled.
 */
#include "platform/rooms/transform_sync.h"

#include "platform/assets/fields.h"
#include "platform/rooms/network.h"

namespace platform {
namespace {

/// A resting pose is repeated a few times, and then now and again, in case packets are lost or a level is loading.
constexpr int k_restRepeats = 3;
constexpr int k_samplesBetweenReminders = 30;

} // namespace

void TransformSync::Describe(Fields& fields) {
    fields.Optional("children", m_children);
    // The object itself takes one pose slot, hence `<`.
    fields.Check(m_children.size() < PoseSample::k_maxPoses, "at most three children can be synchronised");
}

void TransformSync::OnEnable() {
    m_view = &Object().Require<NetworkView>();
    m_track.Clear();
    m_samplesAtRest = 0;
    Service<Network>().Poses().Add(*this);
}

void TransformSync::OnDisable() {
    Service<Network>().Poses().Remove(*this);
}

std::optional<PoseSample> TransformSync::TakeSample(uint32_t time) {
    PoseSample sample{.time = time, .teleports = m_teleports};
    sample.poses[sample.poseCount++] = {Object().Position(), Object().Rotation()};
    for (const Transform* child : m_children)
        sample.poses[sample.poseCount++] = child ? NetworkPose{child->LocalPosition(), child->LocalRotation()} //
                                                 : NetworkPose{};

    const bool isAtRest = sample.poses == m_lastSample.poses && sample.teleports == m_lastSample.teleports;
    m_samplesAtRest = isAtRest ? m_samplesAtRest + 1 : 0;
    m_lastSample = sample;
    // After the last change, counts 1 to 3 are still sent, 4 to 29 are held back, and 30, 60 and
    // so on go out as reminders.
    if (m_samplesAtRest > k_restRepeats && m_samplesAtRest % k_samplesBetweenReminders != 0)
        return std::nullopt;
    return sample;
}

void TransformSync::Receive(const PoseSample& sample, ActorNumber sender, int intervalMs, int delayMs) {
    if (sample.poseCount != m_children.size() + 1)
        return;
    // Poses of two owners must not be joined into one movement.
    if (std::exchange(m_trackSender, sender) != sender)
        m_track.Clear();
    m_track.Add(sample, intervalMs, delayMs);
}

void TransformSync::Follow(float elapsedMs) {
    // Clearing while owned keeps old samples from replaying once somebody else takes over.
    if (m_view->IsMine())
        return m_track.Clear();
    const PoseSample* sample = m_track.Advance(elapsedMs);
    if (!sample)
        return;

    Object().SetPose(sample->poses[0].position, sample->poses[0].rotation);
    for (size_t index = 0; index < m_children.size(); ++index) {
        const NetworkPose& pose = sample->poses[index + 1];
        if (Transform* child = m_children[index])
            child->SetLocalPose(pose.position, pose.rotation, child->LocalScale());
    }
}

} // namespace platform
