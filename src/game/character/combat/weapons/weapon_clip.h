#pragma once

#include "game/core/prelude.h"

namespace platform {
class Rigidbody;
}

namespace game {

class ICharacterHandler;

/// A dropped magazine, which goes back to its pool after a while.
class WeaponClip final : public Component {
public:
    ICharacterHandler* CharacterHandler() const { return m_character; }

    void Bind(ICharacterHandler& character, Transform& poolParent);
    void EnableRagdoll(bool enable);

    void Describe(Fields& fields) override;

private:
    void FrameStep() override;

    Ref<Rigidbody> m_body;
    float m_destroyDelay = 5;
    Ref<ICharacterHandler> m_character;
    Ref<Transform> m_poolParent;
    float m_timer = 0;
};

} // namespace game
