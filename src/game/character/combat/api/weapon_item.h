#pragma once

#include "game/character/combat/api/item.h"

namespace game {

enum class AutoFireState : uint8_t { Off, TargetAcquisition, On };

class IWeaponItem : public virtual IItem {
public:
    virtual bool IsFiring() const = 0;
    /// It is being drawn, and can neither fire nor reload.
    virtual bool IsEquipingProcessing() const = 0;
    virtual AutoFireState AutoFire() const = 0;
    /// From 0 to 1.
    virtual float AutoFireAcquisitionProgress() const = 0;
    virtual bool IsUseBuckshotAmmo() const = 0;

    /// Network fire replays another client's shot, and does no damage. `dirRay` is in the camera's frame.
    virtual bool TryFire(bool isNetworkFire, Vector3 dirRay, int64_t fireData) = 0;
    virtual void EndFire() = 0;

protected:
    ~IWeaponItem() = default;
};

/// A firearm.
class IWeaponRaycastItem : public virtual IWeaponItem {
public:
    virtual bool IsReloading() const = 0;
    virtual Transform& BarrelOrigin() const = 0;
    /// Something stands between the muzzle and what the crosshair is on.
    virtual bool IsBarrelOverlapped() const = 0;
    virtual Vector3 BarrelObstaclePos() const = 0;
    virtual bool ExistsAmmoInClip() const = 0;
    virtual bool ExistsAmmoInInventory() const = 0;
    bool IsLoaded() const { return ExistsAmmoInClip(); }

    /// A forced reload tops the clip up; an automatic one waits until it is empty.
    virtual bool CanReload(bool forceReloading, bool autoReloadingEnabled) const = 0;
    virtual void Reload() = 0;
    virtual void EndReloading() = 0;

protected:
    ~IWeaponRaycastItem() = default;
};

class IWeaponMeleeItem : public virtual IWeaponItem {
protected:
    ~IWeaponMeleeItem() = default;
};

} // namespace game
