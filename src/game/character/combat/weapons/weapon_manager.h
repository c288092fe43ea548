/*
 * Declares the component that holds a character's current weapon, answers questions about it and
 * passes its events on. The weapon reports back through the OnCurrentWeapon methods, which become
 * events for listeners, while input flows the other way, from OnUpdate to the weapon. Shots,
 * swings and reloads each have a remote call whose handler repeats them on other peers.
 */
#pragma once

#include "game/character/combat/api/weapon_manager.h"
#include "game/character/combat/weapons/weapons_cache.h"
#include "platform/rooms/remote_call.h"

namespace game {

class WeaponManager final : public NetworkComponent, public IWeaponManager {
public:
    // Holds the last obstacle found even after the barrel comes free, so it has meaning while
    // IsCurrentWeaponBarrelOverlapped is true.
    Vector3 CurrentWeaponBarrelObstaclePos() const override { return m_barrelObstaclePos; }
    float CurrentWeaponAutoFireAcquisitionProgress() const override { return m_autoFireProgress; }
    AudioSource& FireWeaponsAudioSource() const override { return *m_fireAudioSource; }
    IWeaponItem* CurrentWeapon() const override { return m_weapon.Get(); }
    // Null with empty hands, which is also what listeners of OnChangeCurrentWeaponEvent get when a
    // weapon is put away.
    const WeaponConfig* CurrentWeaponConfig() const override { return m_weapon ? &m_weapon->Config() : nullptr; }
    IWeaponMeleeItem* CurrentWeaponMelee() const override { return m_melee; }
    IWeaponRaycastItem* CurrentWeaponFirearm() const override { return m_firearm; }
    EWeaponCategory CurrentWeaponCategory() const override;

    void Bind(ICharacterHandler& character) override;
    void Prepare() override;
    void OnUpdate() override;
    bool TryEquipWeapon(const WeaponConfig* weaponConfig) override;
    bool TryUnEquipCurrentWeapon() override;
    void SetLayerForAllActiveGraphicsObjects(int layer) override { m_cache->Object().SetLayerWithDescendants(layer); }

    void OnCurrentWeaponHit(IDamageReceiver& receiver) override;
    void OnCurrentWeaponStartReloading(int ammoToLoad) override;
    void OnCurrentWeaponEndReloading() override { Raise(OnCurrentWeaponEndReloadingEvent); }
    void OnCurrentWeaponFire() override { Raise(OnCurrentWeaponFireEvent); }
    void OnCurrentWeaponMeleeSendDamage() override { Raise(OnCurrentWeaponMeleeSendDamageEvent); }

    void Describe(Fields& fields) override;

private:
    void FollowActiveSlot();
    void OnReplaceItemInSlot();
    void OnAnimEvent(AnimationEvents event);
    void SetCurrent(WeaponItem* weapon);
    void Raise(const WeaponEvent& event) const;
    float ExpectedReloadDuration(int ammoToLoad) const;

    void PublishForHud();
    bool IsTriggerPulled() const;
    void ProcessingRaycastWeapon(IWeaponRaycastItem& firearm);
    void ProcessingMeleeWeapon(IWeaponMeleeItem& melee);

    void ApplyFireWeaponRPC(int32_t packedRayDir, int64_t fireData);
    void ApplyFireTHMWeaponRPC(int32_t packedRayDir);
    void ReloadWeaponRPC();
    RemoteCall<&WeaponManager::ApplyFireWeaponRPC> m_replayShot{this, "ApplyFireWeaponRPC", From::Owner};
    RemoteCall<&WeaponManager::ApplyFireTHMWeaponRPC> m_replaySwing{this, "ApplyFireTHMWeaponRPC", From::Owner};
    RemoteCall<&WeaponManager::ReloadWeaponRPC> m_replayReload{this, "ReloadWeaponRPC", From::Owner};

    Ref<WeaponsCache> m_cache;
    Ref<AudioSource> m_fireAudioSource;
    Ref<ICharacterHandler> m_character;
    // One weapon under three types, written in SetCurrent alone. The last two are null when the
    // weapon lacks that interface, and OnUpdate picks its branch by them.
    Ref<WeaponItem> m_weapon;
    Ref<IWeaponMeleeItem> m_melee;
    Ref<IWeaponRaycastItem> m_firearm;
    Vector3 m_barrelObstaclePos;
    float m_autoFireProgress = 0;
    // The trigger state of the last pass, sent along with a shot. It keeps an empty clip from
    // clicking again while the trigger is held.
    bool m_lastFireRequested = false;
};

} // namespace game
