#pragma once

#include "game/core/prelude.h"
#include "game/data/api/item_enums.h"
#include "game/ui/hud/camera_watch.h"

namespace platform {
class Image;
class RectTransform;
} // namespace platform

namespace game {

struct CharacterData;
struct KitUsingData;
struct WeaponConfig;
enum class AimPose : uint8_t;

/// The crosshair of the character on screen: a cross or a circle whose size follows the weapon's spread and jumps with
/// each shot, a ring while reloading or when the weapon is spent, and a ring while a kit is used.
class DynamicCrosshairDisplay final : public Component {
public:
    void Show(bool enable);
    void ShowIgnoreCenter(bool enable);
    void SetCrosshairTypeAndShow(WeaponCrosshairType type);
    void SetCrosshairBuilding();
    void HideAllScopeIndicators();
    void EnableReloadIndicator(bool enable);
    void EnableUseIndicator(bool enable);
    bool IsReloadPossible(const WeaponConfig* weapon) const;

    float CurrentSize() const { return m_currentSize; }
    float SettleSize() const { return m_minSizeFromCurrentWeaponDispersion; }

    /// Pulls the size towards its settling size and keeps the rings true; the scene runs it every frame.
    void FrameStep() override;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnGameLaunched();
    void InitializeCrosshair();
    void OnChangeSpectatedCharacterEvent(CharacterData* character);
    void SubscribeToEvents();
    void UnSubscribeFromEvents();
    void OnCurrentRoundChanged(int round);
    void OnSlowMotionStarted();
    void UpdateMinAndMaxSizeFromCurrentWeaponDispersion(const WeaponConfig& weapon, bool changedAimPose,
                                                        bool targetedAimPose);
    void OnChangeCurrentWeapon(CharacterData* character, const WeaponConfig* weapon);
    void OnAimPoseChange(AimPose pose);
    void OnCurrentWeaponFire(CharacterData* character, const WeaponConfig* weapon);
    void OnCurrentWeaponMeleeSendDamage(CharacterData* character, const WeaponConfig* weapon);
    void OnBuildingModeChanged(bool on);
    void OnCurrentWeaponStartReloading(CharacterData* character, const WeaponConfig* weapon, float seconds);
    void OnCurrentWeaponEndReloading(CharacterData* character, const WeaponConfig* weapon);
    void StartReloadingWeaponProgressProcessing(float seconds);
    Sequence ReloadingWeaponProgressProcessing(float seconds);
    void StopReloadingWeaponProgressProcessing();
    void OnStartUsingKit(KitUsingData& use);
    void OnCompletedOrForceStopUsingKit(KitUsingData& use);
    void OnChangeProcessUsingKitProgress(float progress);
    void ShowSpent();
    void ShowCrosshairRoot();
    float MinSizeOfCurrentType() const;
    const WeaponConfig* HeldWeapon() const;

    Ref<RectTransform> m_crosshairsRoot;
    Ref<RectTransform> m_crosshairRect;
    Ref<GameObject> m_center;
    Ref<RectTransform> m_circleCrosshairRect;
    Ref<GameObject> m_goReloadIndicator;
    Ref<Image> m_pbReloadIndicator;
    Ref<GameObject> m_goUseIndicator;
    Ref<Image> m_pbUseIndicator;
    Ref<GameObject> m_iconHealth;
    Ref<GameObject> m_iconArmor;
    float m_minSizeCircleCrosshair = 50;
    float m_minSizeCrosshair = 50;
    float m_speedResize = 8;
    Color m_reloadAvailableColor = Color::White();
    Color m_reloadUnavailableColor = Color::White();
    Color m_drinkHealthColor = Color::White();
    Color m_drinkArmorColor = Color::White();

    float m_currentSize = 0;
    float m_minSizeFromCurrentWeaponDispersion = 0;
    WeaponCrosshairType m_currentCrosshairType = WeaponCrosshairType::Crosshair;
    Ref<CharacterData> m_spectatedCharacterData;
    Ref<CharacterData> m_subscribedCharacter;
    CameraWatch m_cameraWatch;
    SequenceHandle m_reloadingWeaponProgressProcessing;
    /// The kit use whose progress the ring follows.
    KitUsingData* m_use = nullptr;
    bool m_isMatchEnded = false;
    bool m_isBuildingModeEnabled = false;
};

} // namespace game
