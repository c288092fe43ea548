#pragma once

#include "game/core/components/transform_shaker.h"

namespace game {

class ICharacterHandler;

/// A steady shake of a character's camera that swells and dies away, for sprinting and for fast flight. Inert for a
/// character without a camera shaker.
class CameraShake {
public:
    void Register(ICharacterHandler& character, const ShakeEffectOfDamageSettings& settings,
                  const GradientNoiseGenerator& noise);
    void Set(bool enable);
    void Stop();

private:
    Ref<TransformShaker> m_shaker;
    /// Lives as long as the shaker.
    TransformShakerProcess* m_process = nullptr;
};

} // namespace game
