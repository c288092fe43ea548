#pragma once

#include "game/character/core/api/character_enums.h"
#include "game/world/api/damage_receiver.h"

namespace game {

class ICharacterHandler;
struct CharacterStatsConfig;
struct WeaponConfig;

/// A character's armour and health. Every client applies every damage and heal to its own copy; only the owner decides
/// a death and tells the others. Its events are raised on every client.
class ICharacterStats {
public:
    Event<float> OnChangeHealthEvent;
    Event<float> OnChangeArmorEvent;
    Event<float> OnHealthDamageEvent;
    Event<float> OnArmorDamageEvent;
    Event<ICharacterHandler&, float> OnDamageFromSourceEvent;
    /// The points that the living character has just lost.
    Event<float> OnDamageEvent;
    Event<ICharacterHandler&, float> OnDamageInfoEvent;
    Event<ICharacterHandler&, CharacterDamageTagDetector> OnDeathInfoEvent;
    /// The source and the weapon are null for a death without a killer.
    Event<ICharacterHandler*, CharacterDamageTagDetector, const WeaponConfig*> OnDeathFromSourceEvent;
    Event<ICharacterHandler&> OnReviveEvent;
    Event<> OnHealthIsFullNotificationMessageRequestedEvent;
    Event<> OnArmorIsFullNotificationMessageRequestedEvent;

    virtual float Health() const = 0;
    virtual float Armor() const = 0;
    /// Null until the character has started.
    virtual const CharacterStatsConfig* StatsConfig() const = 0;
    virtual bool IsDead() const = 0;
    virtual bool HealthIsFull() const = 0;
    virtual bool ArmorIsFull() const = 0;
    virtual bool TryAddHealth(float health, bool fromRPC, bool notifyWhenFull) = 0;
    virtual bool TryAddArmor(float armor, bool fromRPC, bool notifyWhenFull) = 0;
    /// On this client alone when `fromRPC`, else on all.
    virtual bool TryRevive(bool restoreArmor, bool fromRPC) = 0;
    /// Applies one damage message on this client; `source` and `weapon` are null for damage without a shooter.
    virtual bool TryApplyDamage(float damage, ICharacterHandler* source, CharacterDamageTagDetector bodyPart,
                                const WeaponConfig* weapon, DamageSourceType sourceType) = 0;

protected:
    ~ICharacterStats() = default;
};

} // namespace game
