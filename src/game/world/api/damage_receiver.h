#pragma once

#include "game/core/prelude.h"

namespace game {

struct CharacterData;
struct GameObjectData;

enum class ReceiverType : uint8_t { Environment, Character };
/// `SafeModeSpawn` is a hit on a spawn-protected character, which does no damage.
enum class DamageType : uint8_t { Health, Armor, Critial, SafeModeSpawn };
enum class DamageSourceType : uint8_t { Default, BlueZone };

/// A weapon's hit, as the shooter's client saw it.
struct WeaponHit {
    float damage = 0;
    CharacterData* source = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 impulse;
    /// Picks the surface's hole, sound and particles.
    int32_t colliderTagHashCode = 0;
    uint8_t weaponItemIdPacked = 0;
};

/// Whatever can be hit. It sits on the object of the collider.
class IDamageReceiver {
public:
    /// Just before its networked object is pooled or destroyed; tells whether the level is unloading.
    Event<bool> OnPreDisableEvent;

    virtual bool Enabled() const = 0;
    /// Unique on this client only.
    virtual int16_t Id() const = 0;
    virtual game::ReceiverType ReceiverType() const = 0;
    /// Of the latest hit.
    virtual game::DamageType DamageType() const = 0;
    /// It has health of its own.
    virtual bool IsRoot() const = 0;
    virtual bool IsDead() const = 0;
    virtual bool ShowHitmarkOnDamage() const = 0;
    virtual float LatestDamage() const = 0;
    virtual Vector3 LatestHitPos() const = 0;
    virtual const GameObjectData* ObjectData() const = 0;

    // True when the damage was accepted.
    virtual bool TryApplyDamage(float damage, DamageSourceType sourceType) = 0;
    virtual bool TryApplyDamage(const WeaponHit& hit) = 0;

protected:
    ~IDamageReceiver() = default;
};

/// An object with a health bar above it.
class IHealthReceiver {
public:
    virtual float Health() const = 0;
    virtual float InitialHealthPoints() const = 0;
    /// Of the bar; zero when it cannot be told.
    virtual Vector3 ScreenPosition() const = 0;
    virtual Vector3 WorldPosition() const = 0;
    virtual bool IsVisibleAnyCamera() const = 0;

protected:
    ~IHealthReceiver() = default;
};

} // namespace game
