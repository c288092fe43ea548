#pragma once

#include "game/character/combat/holder.h"
#include "game/character/core/api/character_damage_receiver.h"
#include "game/character/core/api/character_handler.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/weapon_config.h"
#include "game/world/api/hit_effects.h"

namespace game {

/// A stand-in's head or body.
class StandInHitBox final : public Component, public ICharacterDamageReceiver {
public:
    ICharacterHandler* CharacterHandler() const override { return Object().FindInAncestors<ICharacterHandler>(); }
    bool Enabled() const override { return IsActiveAndEnabled(); }
    int16_t Id() const override { return CharacterHandler()->Id(); }
    game::ReceiverType ReceiverType() const override { return ReceiverType::Character; }
    game::DamageType DamageType() const override { return m_multiplier > 1 ? DamageType::Critial : DamageType::Health; }
    bool IsRoot() const override { return false; }
    bool IsDead() const override { return CharacterHandler()->Stats().IsDead(); }
    bool ShowHitmarkOnDamage() const override { return true; }
    float LatestDamage() const override { return m_latest.damage * m_multiplier; }
    Vector3 LatestHitPos() const override { return m_latest.point; }
    const GameObjectData* ObjectData() const override { return nullptr; }

    bool TryApplyDamage(float damage, DamageSourceType sourceType) override {
        return CharacterHandler()->Stats().TryApplyDamage(damage, nullptr, m_bodyPart, nullptr, sourceType);
    }

    bool TryApplyDamage(const WeaponHit& hit) override {
        if (IsDead() || !MayDamage(*hit.source->characterHandler, *CharacterHandler()))
            return false;
        m_latest = hit;
        PlayHitEffect(hit, nullptr);
        ICharacterHandler* shooter = hit.source->characterHandler.Get();
        const ItemConfig* weapon = IdPacker().TryGetItemConfigFromIdByte(hit.weaponItemIdPacked);
        return CharacterHandler()->Stats().TryApplyDamage(LatestDamage(), shooter, m_bodyPart,
                                                          weapon ? weapon->As<WeaponConfig>() : nullptr,
                                                          DamageSourceType::Default);
    }

    void Describe(Fields& fields) override {
        fields.Optional("multiplier", m_multiplier);
        fields.Optional("bodyPart", m_bodyPart);
    }

private:
    void OnStart() override {
        CharacterHandler()->DeadBodyIsHidden.OnChangedEvent.Add(
            this, [this](bool isHidden) { Object().SetActive(!isHidden); });
    }

    float m_multiplier = 1;
    CharacterDamageTagDetector m_bodyPart = CharacterDamageTagDetector::PlayerBodyChest;
    WeaponHit m_latest;
};

} // namespace game
