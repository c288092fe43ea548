/*
 * Declares a light that ShowEmission turns on for m_emissionTime seconds. A new call during a
 * flash starts the time afresh, and HideEmission ends it early, as does disabling the component.
 */
#pragma once

#include "game/core/prelude.h"

namespace platform {
class PointLight;
}

namespace game {

/// Switches its object's light on for a moment.
class MuzzleFlashLight final : public Component {
public:
    void ShowEmission();
    void HideEmission();

    void Describe(Fields& fields) override { fields.Optional("emissionTime", m_emissionTime); }

private:
    void OnCreate() override;
    void OnDisable() override { HideEmission(); }
    Sequence HideAfterEmission();

    float m_emissionTime = 0.05f;
    Ref<PointLight> m_light;
    SequenceHandle m_emission;
};

} // namespace game
