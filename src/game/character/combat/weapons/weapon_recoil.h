#pragma once

#include "game/character/combat/api/weapon_recoil.h"
#include "game/character/combat/weapons/kept_rotation.h"
#include "game/core/prelude.h"

namespace game {

class WeaponRecoil final : public Component, public IWeaponRecoil {
public:
    void Bind(ICharacterHandler& character) override;
    void BindConfig(const WeaponRecoilConfig* recoilConfig) override { m_config = recoilConfig; }
    void ApplyRecoil() override;
    void OnLateUpdate() override;

private:
    Ref<ICharacterHandler> m_character;
    const WeaponRecoilConfig* m_config = nullptr;
    // In degrees. A shot moves the target, which the camera follows while it falls back.
    Vector3 m_targetRotation;
    Vector3 m_currentRotation;
    KeptEulerRotation m_handleRotation;
};

} // namespace game
