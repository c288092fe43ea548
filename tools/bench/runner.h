#pragma once

#include "platform/animation/animator.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/layers.h"

namespace tools {

/// Roams the arena and asks of the physics what a character does: ground checks in every fixed step, and a shot now and
/// then.
class Runner final : public platform::Component {
public:
    /// With a controller, two detector capsules and an animated figure.
    static Runner& Spawn(platform::Sampling sampling);

    float MetresRun() const { return m_metresRun; }
    int Hits() const { return m_hits; }
    void SetTarget(Runner& target) { m_target = &target; }

private:
    void OnCreate() override;
    void FixedStep() override;
    void FrameStep() override;
    void Shoot();

    platform::Ref<platform::CharacterController> m_controller;
    platform::Ref<Runner> m_target;
    platform::LayerMask m_groundLayers;
    platform::LayerMask m_bodyLayers;
    float m_verticalSpeed = 0;
    float m_nextShot = 0;
    float m_metresRun = 0;
    int m_hits = 0;
};

} // namespace tools
