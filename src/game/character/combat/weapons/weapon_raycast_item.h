/*
 * Declares the firearm base, which does the shooting, the ammo counts and the barrel check, and
 * leaves to a derived class how the rounds get in, through OnWeaponStartReloading and Load. A
 * reload is allowed by CanReload, starts in Reload and ends in EndReloading, which the
 * end_reloading animation event calls while one is running.
 */
#pragma once

#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/weapons/fire_clock.h"
#include "game/character/combat/weapons/weapon_item.h"
#include "game/core/network/encoders.h"
#include "game/world/api/hit_effects.h"

namespace game {

/// A firearm: it casts rays along the crosshair. Its rounds are kept in the holder's storage. How it reloads is up to
/// its kind.
class WeaponRaycastItem : public WeaponItem, public IWeaponRaycastItem {
public:
    const RaycastWeaponConfig& Config() const override { return *m_config; }
    platform::Animator* Animator() const override { return m_animator; }
    bool IsUseBuckshotAmmo() const override;
    bool IsReloading() const override { return m_isReloading; }
    Transform& BarrelOrigin() const override { return *m_barrelOrigin; }
    bool IsBarrelOverlapped() const override { return m_isBarrelOverlapped; }
    // Keeps the last obstacle after the barrel comes free, so read it while IsBarrelOverlapped is
    // true.
    Vector3 BarrelObstaclePos() const override { return m_barrelObstaclePos; }
    bool ExistsAmmoInClip() const override { return AmmoInClip() > 0; }
    bool ExistsAmmoInInventory() const override { return AmmoInReserve() > 0; }

    bool TryFire(bool isNetworkFire, Vector3 dirRay, int64_t fireData) override;
    bool CanReload(bool forceReloading, bool autoReloadingEnabled) const override;
    void Reload() override;
    void EndReloading() override;

    void Describe(Fields& fields) override;

protected:
    void OnDisable() override;
    void HandleAnimEvent(AnimationEvents event) override;
    // Called from Reload with the reloading flag already up. Reload itself moves no rounds, so the
    // derived class has to see to that.
    virtual void OnWeaponStartReloading(int ammoToLoad) = 0;

    /// Throws when the weapon is authored with a reload of another kind.
    template <typename Kind>
    const Kind& ReloadConfig() const {
        return dynamic_cast<const Kind&>(*m_config->reloadConfig);
    }

    // Rounds missing from the clip, capped by the reserve; 0 without an item counter.
    int GetAmmoToFullLoad() const;
    /// Moves rounds from the reserve into the clip.
    void Load(int rounds);
    void PlayOwnAnimation(const std::string& state) const;

private:
    void FixedStep() override;
    void FrameStep() override;
    void OnTakenInHand() override;
    void OnPutAway() override;
    void OnAimPoseChanged(AimPose pose);
    bool MayAutoFire() const override;

    const AmmoConfig& Ammo() const { return *m_config->reloadConfig->ammo; }
    // The count is kept in the weapon's own item counter, and a weapon without one counts as
    // empty.
    int AmmoInClip() const;
    int AmmoInReserve() const;

    // Decides whether a local shot may go off. On the way it sets m_isFiring, or resets the burst
    // and plays the empty click.
    bool TryPullTrigger(bool wasHeld);
    void ShowShot();
    void SpawnBullets(bool isNetworkFire, Vector3 direction, const FireData& shot);
    void SpawnBullet(bool isNetworkFire, Vector3 direction);
    void SpendAmmo();
    void CheckBarrelOverlapped();
    std::optional<RaycastHit> FindBarrelObstacle() const;

    const RaycastWeaponConfig* m_config = nullptr;
    Ref<ParticleSystem> m_muzzleFlash;
    Ref<Transform> m_barrelOrigin;
    Ref<Transform> m_rayOrigin;
    Ref<platform::Animator> m_animator;
    BulletTracerType m_tracerType = BulletTracerType::Firearm;

    // Paces the shots and also holds off reloads: CanReload is false until it is ready.
    FireClock m_fireClock;
    bool m_isReloading = false;
    bool m_isBarrelOverlapped = false;
    Vector3 m_barrelObstaclePos;
    Sound m_outOfAmmoSound;
    Sound m_toAimSound;
    Sound m_fromAimSound;
    Sound m_shutterSound;
};

} // namespace game
