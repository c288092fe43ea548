#pragma once

#include "game/core/diagnostics/frame_rate_sampler.h"
#include "game/core/prelude.h"

namespace platform {
class Label;
}

namespace game {

/// A developer's read-out of the frame rate and the memory in use. It hides itself at first.
class MemoryDebugDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { Object().SetActive(false); }
    void FrameStep() override;

    Ref<Label> m_txtFps;
    Ref<Label> m_txtAllocatedSystemMemorySize;
    Ref<Label> m_txtReservedSystemMemorySize;
    float m_updateRate = 0.5f;
    FrameRateSampler m_sampler;
};

} // namespace game
