#pragma once

#include "game/character/combat/weapons/weapon_raycast_item.h"

namespace game {

/// A firearm with a magazine. The rounds move when the animation attaches the new one.
class WeaponClipTypeRaycastItem final : public WeaponRaycastItem {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override { m_originClip->SetActive(true); }
    void HandleAnimEvent(AnimationEvents event) override;
    void OnWeaponStartReloading(int ammoToLoad) override;

    Ref<GameObject> m_originClip;
    Sound m_detachSound;
    Sound m_attachSound;
};

/// A firearm that is loaded shell by shell: the middle of its reload animation repeats for each one.
class WeaponPumpShotgunTypeRaycastItem final : public WeaponRaycastItem {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override { ShowShell(false); }
    void HandleAnimEvent(AnimationEvents event) override;
    void OnWeaponStartReloading(int ammoToLoad) override;
    void InsertShell();
    void ShowShell(bool show) const;
    void SetLooping(bool loop) const;

    Ref<GameObject> m_shell;
    int m_ammoToFullLoad = 0;
    Sound m_insertSound;
};

} // namespace game
