#pragma once

#include "game/character/core/api/character_damage_receiver.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

class CharacterDamageListener;
struct CharacterData;

/// What a shooter's damage message carries, decoded.
struct ReceivedHit {
    float damage = 0;
    Vector3 point;
    Vector3 normal;
    Vector3 impulse;
    int32_t colliderTagHashCode = 0;
    uint8_t weaponItemIdPacked = 0;
};

/// A body part: the collider on its object takes hits, which the character's listener sends to every client.
class CharacterDamageReceiver final : public Component, public ICharacterDamageReceiver {
public:
    ICharacterHandler* CharacterHandler() const override { return m_character.Get(); }
    CharacterDamageTagDetector CharacterTagDetector() const override { return m_tagDetector; }
    int DetectorId() const override { return m_detectorId; }

    bool Enabled() const override { return IsActiveAndEnabled(); }
    int16_t Id() const override { return m_id; }
    game::ReceiverType ReceiverType() const override { return ReceiverType::Character; }
    game::DamageType DamageType() const override { return m_damageType; }
    bool IsRoot() const override { return false; }
    bool IsDead() const override;
    bool ShowHitmarkOnDamage() const override { return m_showHitmarkOnDamage; }
    float LatestDamage() const override { return m_latestDamage; }
    Vector3 LatestHitPos() const override { return m_latestHitPos; }
    const GameObjectData* ObjectData() const override { return nullptr; }

    /// On the client that causes it: sent to every client, where it counts on the first body part.
    bool TryApplyDamage(float damage, DamageSourceType sourceType) override;
    /// On the shooter's client: checks the hit, applies the multipliers and sends it to every client.
    bool TryApplyDamage(const WeaponHit& hit) override;

    void Bind(CharacterDamageListener& listener, int detectorId);
    void OnPostStart();
    float GetDamageMultiplier(const CharacterData& source, bool useWeaponItemId, uint8_t weaponItemIdPacked) const;

    /// On every client, as the listener's messages arrive.
    void ReceiveDamage(float damage, DamageSourceType sourceType);
    void ReceiveDamageFromSource(const ReceivedHit& hit, ICharacterHandler& source);
    /// Pushes the body part's rigid body, at most once a frame, and only where it is dynamic.
    void ApplyImpactImpuls(Vector3 impulse);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void UpdateDamageType();
    void PlayImpactEffects(const ReceivedHit& hit) const;

    CharacterDamageTagDetector m_tagDetector = CharacterDamageTagDetector::PlayerBodyPelvis;
    bool m_showHitmarkOnDamage = true;

    Ref<CharacterDamageListener> m_listener;
    Ref<ICharacterHandler> m_character;
    Ref<Rigidbody> m_rb;
    Ref<Collider> m_collider;
    int m_detectorId = -1;
    int16_t m_id = 0;
    game::DamageType m_damageType = DamageType::Health;
    float m_latestDamage = 0;
    Vector3 m_latestHitPos;
    std::optional<int64_t> m_latestApplyImpactImpulsFrame;
};

} // namespace game
