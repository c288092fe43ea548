#pragma once

#include "game/character/core/api/character_damage_listener.h"
#include "game/character/core/damage/character_damage_receiver.h"
#include "game/character/core/damage/damage_configs.h"
#include "platform/rooms/remote_call.h"

namespace game {

class ICharacterStats;
class TransformShaker;

/// Owns a character's body parts, carries their damage across the network once, and hands it to the stats on every
/// client. A message counts only from whoever may send it: the victim's controller for sourceless damage, the
/// shooter's for a hit. A hit that no weapon of the catalog can deal, or that is not a finite positive number, is
/// dropped.
class CharacterDamageListener final : public NetworkComponent, public ICharacterDamageListener {
public:
    static constexpr const char* k_TryApplyDamagePlayerRPC = "TryApplyDamagePlayerRPC";
    static constexpr const char* k_TryApplyDamagePlayerFromSourceRPC = "TryApplyDamagePlayerFromSourceRPC";

    ICharacterHandler* CharacterHandler() const override { return m_character.Get(); }
    ITransformShaker* CameraShaker() const override;
    void Bind(ICharacterHandler& character) override;
    void OnPostStart() override;
    bool TryApplyDamageFromEnvironment(float damage, DamageSourceType sourceType) override;
    void OnFallDamage(float damage) override;

    std::span<const Ref<CharacterDamageReceiver>> Detectors() const { return m_detectors; }
    LayerMask LocalPlayerColliderLayer() const { return m_localPlayerColliderLayer; }
    ICharacterBodyPartsDamageMultiplierConfig& Multipliers() const { return *m_multipliers; }

    // The receivers send through these.
    void SendDamage(float damage, DamageSourceType sourceType);
    void SendDamageFromSource(const CharacterDamageReceiver& receiver, const CharacterData& source,
                              const WeaponHit& hit, float damage);

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    bool IsDead() const;
    void PlayShake(const ShakeEffectOfDamageSettings& settings) const;
    void RegisterShakes();
    void Unsubscribe();

    void TryApplyDamagePlayerRPC(float damage, uint8_t damageSourceType);
    void TryApplyDamagePlayerFromSourceRPC(float damage, uint8_t actorNumber, int64_t impactPoint, int32_t impactNormal,
                                           int64_t impactImpuls, uint8_t detectorId, uint8_t colliderTagIdByte,
                                           uint8_t weaponItemIdPacked, const CallInfo& info);
    void OnReceivedDamage(ICharacterDamageReceiver& receiver, float damage, DamageSourceType sourceType);
    void OnReceivedDamageFromSource(ICharacterDamageReceiver& receiver, float damage, ICharacterHandler& source,
                                    uint8_t weaponItemIdPacked);

    RemoteCall<&CharacterDamageListener::TryApplyDamagePlayerRPC> m_damageRPC{this, k_TryApplyDamagePlayerRPC,
                                                                              From::Owner};
    RemoteCall<&CharacterDamageListener::TryApplyDamagePlayerFromSourceRPC> m_damageFromSourceRPC{
        this, k_TryApplyDamagePlayerFromSourceRPC, From::Anyone};

    Ref<TransformShaker> m_cameraShaker;
    std::vector<Ref<CharacterDamageReceiver>> m_detectors;
    LayerMask m_localPlayerColliderLayer;
    const CharacterBodyPartsDamageMultiplierConfig* m_multipliers = nullptr;
    const CharacterDamageEffectConfig* m_effects = nullptr;
    /// What one hit by the catalog's weapons can take from this body at most; a claim beyond it is no weapon's.
    float m_largestHit = 0;

    Ref<ICharacterHandler> m_character;
};

} // namespace game
