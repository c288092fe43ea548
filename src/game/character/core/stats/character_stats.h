/*
 * Declares the component that holds the two pools, their limits from the config, and the remote
 * calls that tie the copies together. Callers use the ICharacterStats methods; the private half
 * splits a hit into steps and handles incoming calls. The fromRPC argument tells a request, which
 * is sent out, from a received message, which is applied.
 */
#pragma once

#include "game/character/core/api/character_stats.h"
#include "game/data/api/game_actions.h"
#include "platform/rooms/remote_call.h"

namespace game {

struct CharacterData;
class CountdownTimerNetwork;

/// A character's armour and health, on every client. Damage and healing messages are applied to each copy; the owner
/// alone decides a death and tells the others.
class CharacterStats final : public NetworkComponent, public ICharacterStats {
public:
    // TryAdd sends under these names, so whatever receives them must be registered under the same
    // ones.
    static constexpr std::string_view k_AddArmorRPC = "AddArmorRPC";
    static constexpr std::string_view k_AddHealthRPC = "AddHealthRPC";
    /// A death without a killer names none.
    static constexpr uint8_t k_noCharacterNumber = 255;

    ICharacterHandler* CharacterHandler() const { return m_character; }
    float Health() const override { return m_health; }
    float Armor() const override { return m_armor; }
    const CharacterStatsConfig* StatsConfig() const override { return m_config; }
    bool IsDead() const override;
    bool HealthIsFull() const override;
    bool ArmorIsFull() const override;

    CharacterStats& Bind(ICharacterHandler& character);
    /// Restores the initial health and armour, silently.
    CharacterStats& Bind(const CharacterStatsConfig& config);

    bool TryAddHealth(float health, bool fromRPC, bool notifyWhenFull) override;
    bool TryAddArmor(float armor, bool fromRPC, bool notifyWhenFull) override;
    // True on both paths: it does not tell whether the revive took effect.
    bool TryRevive(bool restoreArmor, bool fromRPC) override;
    bool TryApplyDamage(float damage, ICharacterHandler* source, CharacterDamageTagDetector bodyPart,
                        const WeaponConfig* weapon, DamageSourceType sourceType) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTickSecond();

    // Decides where a death is declared, by IsLocalActor.
    bool IsOwnedHere() const;
    // Decides where stats actions are sent, by IsLocalUser, which is a separate question from
    // ownership.
    bool IsLocalUsersOwn() const;
    /// Takes from one pool; a remainder below 2 is lost with it.
    static float TakeFrom(float& pool, float amount);
    float DamageArmor(float effective);
    void DamageHealth(float left);
    void PlayDamageSound(DamageSourceType sourceType);
    void ReportDamageDealt(ICharacterHandler& source, float effective) const;
    void DieHere(ICharacterHandler* source, CharacterDamageTagDetector bodyPart, const WeaponConfig* weapon);
    void SendStatsAction(EGameActionCharacterStats action, VariableId variable, float value) const;
    // The pool and max must belong to the kind that isArmor names, since the full check and the
    // events are chosen by that flag.
    bool TryAdd(float& pool, int max, float amount, bool fromRPC, bool notifyWhenFull, bool isArmor);

    void OnReviveRPC(bool restoreArmor);
    void OnDeathCharacterRPC(uint8_t deathCharacterNumber, uint8_t sourceDeathCharacterNumber,
                             uint8_t damageDetectorTagIndex, uint8_t killerWeaponItemByteId);
    RemoteCall<&CharacterStats::OnReviveRPC> m_reviveCall{this, "OnReviveRPC", From::Owner};
    // DieHere sends by this name as a string, so a rename has to change both places.
    RemoteCall<&CharacterStats::OnDeathCharacterRPC> m_deathCall{this, "OnDeathCharacterRPC", From::Owner};

    Ref<ICharacterHandler> m_character;
    const CharacterStatsConfig* m_config = nullptr;
    // Looked up once, when the config is bound; null is allowed and turns off the records kept for
    // the character.
    Ref<game::CharacterData> m_characterData;
    Ref<CountdownTimerNetwork> m_matchTimer;
    float m_armor = 0;
    float m_health = 0;
    // While set, the character counts as dead whatever its health; OnReviveRPC clears it.
    bool m_isDeathFromRPC = false;
    // -1 stands until a clip has been chosen.
    int m_lastPlayedDamageAudioClipId = -1;
    int m_lastPlayedDamageZoneAudioClipId = -1;
};

} // namespace game
