#pragma once

namespace game {

class ICharacterHandler;
struct WeaponRecoilConfig;

/// Kicks a character's camera at each shot, and lets it settle.
class IWeaponRecoil {
public:
    virtual void Bind(ICharacterHandler& character) = 0;
    /// Null while no firearm is held.
    virtual void BindConfig(const WeaponRecoilConfig* recoilConfig) = 0;
    virtual void ApplyRecoil() = 0;
    virtual void OnLateUpdate() = 0;

protected:
    ~IWeaponRecoil() = default;
};

} // namespace game
