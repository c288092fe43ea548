#pragma once

#include "platform/rooms/network_view.h"
#include "platform/rooms/objects/pose_track.h"
#include "platform/scene/transform.h"

namespace platform {

/// Makes the other clients' copies follow the owner's: the world pose of this object, which holds the view, and the
/// local poses of `children`. Copies move at the start of the frame, about a tenth of a second behind.
class TransformSync final : public Component {
public:
    /// Called by the owner when it puts the object somewhere else: the copies jump there instead of sliding.
    void Teleport() { ++m_teleports; }

    void Describe(Fields& fields) override;

private:
    friend class PoseExchange;

    void OnEnable() override;
    void OnDisable() override;

    /// Nothing while the object is at rest and the others have heard so.
    std::optional<PoseSample> TakeSample(uint32_t time);
    void Receive(const PoseSample& sample, ActorNumber sender, int intervalMs, int delayMs);
    void Follow(float elapsedMs);

    std::vector<Ref<Transform>> m_children;

    Ref<NetworkView> m_view;
    uint8_t m_teleports = 0;
    PoseSample m_lastSample;
    int m_samplesAtRest = 0;
    PoseTrack m_track;
    ActorNumber m_trackSender = protocol::k_noActor;
};

} // namespace platform
