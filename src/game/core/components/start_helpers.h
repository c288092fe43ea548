#pragma once

#include "game/core/prelude.h"

namespace platform {
class Texture;
}

// Components that do one thing as their object starts.

namespace game {

/// Hides its object after some real seconds, once in its life.
class DelayDisableGameObject final : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("delay", m_delay); }

private:
    void OnStart() override { Start(DisableAfterDelay()); }
    Sequence DisableAfterDelay();

    float m_delay = 1;
};

/// Advances its object's animator, so that the first pose drawn is already an animated one.
class WarmupForAnimator final : public Component {
    void OnStart() override;
};

/// Offers three lookup textures to every shader.
class CommonShadersResources final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    const Texture* m_envBRDF_LUT = nullptr;
    const Texture* m_rimLut = nullptr;
    const Texture* m_specularLUT = nullptr;
};

} // namespace game
