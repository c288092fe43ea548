/*
 * Receives hits on one part of a character, scales them and passes them to the relay on the
 * character's root, which spreads them to the clients. Health is not changed here: a result of
 * true means that the damage was sent. The box has to sit below an ICharacterHandler, since nearly
 * everything it answers is asked of that ancestor.
 */
#pragma once

#include "game/character/combat/holder.h"
#include "game/character/core/api/character_damage_receiver.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/item_bytes.h"
#include "game/data/api/weapon_config.h"
#include "game/pending/stand_in_damage_relay.h"
#include "game/world/api/hit_effects.h"

namespace game {

/// A stand-in's head or body.
class StandInHitBox final : public Component, public ICharacterDamageReceiver {
public:
    ICharacterHandler* CharacterHandler() const override { return Object().FindInAncestors<ICharacterHandler>(); }
    CharacterDamageTagDetector CharacterTagDetector() const override { return m_bodyPart; }
    int DetectorId() const override { return 0; }
    bool Enabled() const override { return IsActiveAndEnabled(); }
    int16_t Id() const override { return CharacterHandler()->Id(); }
    game::ReceiverType ReceiverType() const override { return ReceiverType::Character; }
    // A multiplier of 2 makes the hit critical, while exactly 1 is still ordinary.
    game::DamageType DamageType() const override { return m_multiplier > 1 ? DamageType::Critial : DamageType::Health; }
    bool IsRoot() const override { return false; }
    bool IsDead() const override { return CharacterHandler()->Stats().IsDead(); }
    bool ShowHitmarkOnDamage() const override { return true; }
    // Scaled on reading, as m_latest keeps the raw hit: 30 with a multiplier of 2 gives 60.
    float LatestDamage() const override { return m_latest.damage * m_multiplier; }
    Vector3 LatestHitPos() const override { return m_latest.point; }
    const GameObjectData* ObjectData() const override { return nullptr; }

    /// On the character's owner.
    bool TryApplyDamage(float damage, DamageSourceType) override {
        // Written as a negation so that NaN is turned away together with zero and negative
        // amounts.
        if (IsDead() || !(damage > 0))
            return false;
        // Damage without a shooter goes out unscaled; the multiplier applies to weapon hits only.
        Relay().Send(damage, nullptr, m_bodyPart, nullptr);
        return true;
    }

    bool TryApplyDamage(const WeaponHit& hit) override {
        // The hit must have a source with a handler. A refused hit leaves the latest damage and
        // position as they were.
        if (IsDead() || !MayDamage(*hit.source->characterHandler, *CharacterHandler()))
            return false;
        // Must be stored before the send below, because LatestDamage() reads it.
        m_latest = hit;
        PlayHitEffect(hit, nullptr);
        const ItemConfig* weapon = TryGetOptionalItem(hit.weaponItemIdPacked);
        Relay().Send(LatestDamage(), hit.source, m_bodyPart, weapon ? weapon->As<WeaponConfig>() : nullptr);
        return true;
    }

    void Describe(Fields& fields) override {
        fields.Optional("multiplier", m_multiplier);
        fields.Optional("bodyPart", m_bodyPart);
    }

private:
    const StandInDamageRelay& Relay() const {
        return CharacterHandler()->Root().Object().Require<StandInDamageRelay>();
    }

    void OnStart() override {
        // The box goes inactive along with the hidden body and comes back when the body is shown
        // again.
        CharacterHandler()->DeadBodyIsHidden.OnChangedEvent.Add(
            this, [this](bool isHidden) { Object().SetActive(!isHidden); });
    }

    float m_multiplier = 1;
    CharacterDamageTagDetector m_bodyPart = CharacterDamageTagDetector::PlayerBodyChest;
    WeaponHit m_latest;
};

} // namespace game
