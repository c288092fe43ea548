#pragma once

#include "game/character/combat/api/weapon_item.h"
#include "game/core/values/observable_value.h"
#include "game/data/api/item_enums.h"

namespace platform {
class AudioSource;
}

namespace game {

class IDamageReceiver;
struct CharacterData;
struct WeaponConfig;

/// Puts the active slot's weapon in a character's hand, and turns its input into shots and reloads.
class IWeaponManager {
public:
    using WeaponEvent = Event<CharacterData*, const WeaponConfig*>;

    /// On every client. A change raises it twice: with no weapon, then with the new one.
    WeaponEvent OnChangeCurrentWeaponEvent;
    // These are raised for the local user's character only. A reload tells how many seconds it will take.
    Event<CharacterData*, const WeaponConfig*, float> OnCurrentWeaponStartReloadingEvent;
    WeaponEvent OnCurrentWeaponEndReloadingEvent;
    WeaponEvent OnCurrentWeaponFireEvent;
    WeaponEvent OnCurrentWeaponMeleeSendDamageEvent;
    Event<IDamageReceiver&> OnCurrentWeaponHitEvent;

    ObservableValue<bool> IsCurrentWeaponBarrelOverlapped;
    ObservableValue<AutoFireState> CurrentWeaponAutoFireState;

    virtual Vector3 CurrentWeaponBarrelObstaclePos() const = 0;
    virtual float CurrentWeaponAutoFireAcquisitionProgress() const = 0;
    virtual AudioSource& FireWeaponsAudioSource() const = 0;

    // Null with empty hands, or with a weapon of the other kind.
    virtual IWeaponItem* CurrentWeapon() const = 0;
    virtual const WeaponConfig* CurrentWeaponConfig() const = 0;
    virtual IWeaponMeleeItem* CurrentWeaponMelee() const = 0;
    virtual IWeaponRaycastItem* CurrentWeaponFirearm() const = 0;
    virtual EWeaponCategory CurrentWeaponCategory() const = 0;
    bool ExistEquipedWeapon() const { return CurrentWeapon() != nullptr; }
    bool CurrentWeaponIsMelee() const { return CurrentWeaponMelee() != nullptr; }
    bool CurrentWeaponIsFirearm() const { return CurrentWeaponFirearm() != nullptr; }

    virtual void Bind(ICharacterHandler& character) = 0;
    /// Once the character has its record.
    virtual void Prepare() = 0;
    /// In the late step.
    virtual void OnUpdate() = 0;
    virtual bool TryEquipWeapon(const WeaponConfig* weaponConfig) = 0;
    virtual bool TryUnEquipCurrentWeapon() = 0;
    virtual void SetLayerForAllActiveGraphicsObjects(int layer) = 0;

    // The held weapon reports through these.
    virtual void OnCurrentWeaponHit(IDamageReceiver& receiver) = 0;
    virtual void OnCurrentWeaponStartReloading(int ammoToLoad) = 0;
    virtual void OnCurrentWeaponEndReloading() = 0;
    virtual void OnCurrentWeaponFire() = 0;
    virtual void OnCurrentWeaponMeleeSendDamage() = 0;

protected:
    ~IWeaponManager() = default;
};

} // namespace game
