#pragma once

#include "game/core/components/transform_shaker.h"

namespace game {

class ICharacterHandler;

/// The shaker of the character's camera, where it has one.
ITransformShaker* CameraShakerOf(ICharacterHandler& character);

/// A steady shake of a character's camera that swells and dies away, for sprinting and for fast flight. Inert for a
/// character without a camera shaker.
class CameraShake {
public:
    /// One that moves and turns the camera in full.
    struct Shape {
        ShakerId id;
        float magnitude;
        float roughness;
        float fadeInTime;
        float fadeOutTime;
    };

    /// Nothing without a shaker.
    void Register(ITransformShaker* shaker, Shape shape, const GradientNoiseGenerator& noise);
    void Set(bool enable);
    void Stop();

private:
    Ref<TransformShaker> m_shaker;
    /// Lives as long as the shaker.
    TransformShakerProcess* m_process = nullptr;
};

} // namespace game
