#pragma once

#include "game/character/combat/items/held_item.h"
#include "game/data/api/item_configs.h"

namespace platform {
class AudioSource;
class ParticleSystem;
} // namespace platform

namespace game {

/// The model of a med kit or an armour kit.
class KitItem final : public HeldItem {
public:
    const KitConfig& Config() const override { return *m_config; }
    /// The liquid is stepped by hand, once the hand is where the frame shows it.
    void OnLateUpdate();

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnDisable() override;
    void OnTakenInHand() override;
    void HandleAnimEvent(AnimationEvents event) override;

    const KitConfig* m_config = nullptr;
    Ref<ParticleSystem> m_liquidEmitter;
    Ref<AudioSource> m_audioSource;
};

} // namespace game
