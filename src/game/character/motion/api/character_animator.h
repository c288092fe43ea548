#pragma once

#include "game/character/motion/api/animation_events.h"
#include "game/data/api/weapon_config.h"

namespace platform {
class Animator;
}

namespace game {

struct KitUsingData;

class ICharacterAnimator {
public:
    virtual Animator& SkinAnimator() const = 0;

    virtual void OnRaycastWeaponFire(const RaycastWeaponConfig& weapon) = 0;
    virtual void OnMeleeWeaponFire(const MeleeWeaponConfig& weapon) = 0;
    virtual void OnRaycastWeaponStartClipReloading(const RaycastWeaponClipReloadConfig& reload) = 0;
    virtual void OnRaycastWeaponStartInsertReloading(const RaycastWeaponInsertReloadConfig& reload, int shells) = 0;
    virtual void EnableLoopInOverrideAnimator(bool loop) = 0;
    virtual void OnStartUsingKit(const std::string& useKitAnimName) = 0;
    virtual void OnCompletedUsingKit(const KitUsingData& use) = 0;

protected:
    ~ICharacterAnimator() = default;
};

} // namespace game
