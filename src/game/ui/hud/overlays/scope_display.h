#pragma once

#include "game/core/prelude.h"

namespace platform {
class Camera;
class CanvasGroup;
class Image;
} // namespace platform

namespace game {

class DynamicCrosshairDisplay;
class IWeaponManager;
struct CharacterData;
struct WeaponConfig;
enum class AimPose : uint8_t;
enum class AutoFireState : uint8_t;

/// The sniper's scope over the whole view while the local player aims a scoped weapon, with the marks of a blocked
/// barrel and of the automatic fire finding its target.
class ScopeDisplay final : public Component {
public:
    bool IsScopeShown() const;
    bool IsVisible() const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;
    void OnGameLaunched();
    void OnChangeSpectatedCharacter(CharacterData* character);
    void OnAimPoseChange(AimPose pose);
    void OnChangeCurrentWeapon(const WeaponConfig* weapon);
    void UnsubscribeFromSpectated();
    DynamicCrosshairDisplay* Crosshair();
    /// That of the local character, while it has one.
    IWeaponManager* LocalWeapons() const;

    Ref<CanvasGroup> m_cg;
    Ref<Image> m_imgSniperScope;
    Ref<DynamicCrosshairDisplay> m_dynamicCrosshair;
    Ref<GameObject> m_weaponBarrelOverlappedIndicator;
    Ref<Image> m_pbWeaponAutoFireTargetAcquisition;

    Ref<CharacterData> m_spectatedCharacterData;
    Ref<CharacterData> m_localCharacterData;
    Ref<Camera> m_localUserCharCam;
    Ref<Transform> m_obstacleIndicatorTransform;
};

/// Hides a group of the HUD while the respawn screen's weapon picker is open.
class UIHidderInRespawn final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnWeaponsMode(bool open);

    Ref<CanvasGroup> m_cg;
    bool m_initialInteractable = true;
};

/// A panel of buttons that shift the clock, for testing; it starts switched off and nothing uses it.
class TimeShiftDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override { Object().SetActive(false); }

    Ref<GameObject> m_btnAddDay;
    Ref<GameObject> m_btnAddHour;
    Ref<GameObject> m_btnAddMinute;
    Ref<GameObject> m_btnReset;
};

} // namespace game
