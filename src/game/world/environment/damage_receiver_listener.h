/*
 * Lets one receiver be hit through several colliders. Identity, type, death and object data are
 * read from the receiver above, with neutral defaults when there is none, while the latest damage
 * and hit position are this listener's own record. The receiver's pre-disable event is raised
 * again here, so those who listen to this part hear of it as well.
 */
#pragma once

#include "game/multiplayer/api/on_pre_disable_game_object.h"
#include "game/world/api/damage_receiver.h"

namespace game {

/// Passes the hits on a further collider to the receiver above it. Without one it refuses them.
class DamageReceiverListener final : public Component, public IDamageReceiver, public IOnPreDisableGameObject {
public:
    bool Enabled() const override { return IsActiveAndEnabled(); }
    int16_t Id() const override { return m_parent ? m_parent->Id() : int16_t{0}; }
    game::ReceiverType ReceiverType() const override {
        return m_parent ? m_parent->ReceiverType() : ReceiverType::Environment;
    }
    game::DamageType DamageType() const override { return m_parent ? m_parent->DamageType() : DamageType::Health; }
    // False even without a receiver above, so code that wants the root must not stop here.
    bool IsRoot() const override { return false; }
    bool IsDead() const override { return m_parent && m_parent->IsDead(); }
    bool ShowHitmarkOnDamage() const override { return m_showHitmarkOnDamage; }
    // Damage is recorded before the receiver above answers, so a hit it turns down shows here too.
    float LatestDamage() const override { return m_latest.damage; }
    Vector3 LatestHitPos() const override { return m_latest.point; }
    const GameObjectData* ObjectData() const override { return m_parent ? m_parent->ObjectData() : nullptr; }

    bool TryApplyDamage(float damage, DamageSourceType sourceType) override;
    bool TryApplyDamage(const WeaponHit& hit) override;
    void OnPreDisable(bool isUnloadActive) override { OnPreDisableEvent(isUnloadActive); }

    void Describe(Fields& fields) override { fields.Optional("showHitmarkOnDamage", m_showHitmarkOnDamage); }

private:
    void OnCreate() override;

    bool m_showHitmarkOnDamage = true;
    Ref<IDamageReceiver> m_parent;
    WeaponHit m_latest;
};

} // namespace game
