#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/scene/layers.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
} // namespace platform

namespace game {

class ButtonVirtual;
class DropItemPresenter;
class EmotionsMenuDisplay;
struct ItemDataInStorage;
class LootBox;
class MobileInputUI;
class PlayerSlotsPresenter;
struct CharacterData;
struct SubstitutiveItemPickupData;
struct WeaponConfig;

/// The screen of a fight: it holds the slots bar, the crosshair and the other in-match panels, and itself runs the
/// pause button, the button that opens a loot box in sight, the spawn-protection ring and the building hints of the
/// pad.
class HUDScreen final : public ScreenBase, public IHUDScreen {
public:
    IEmotionsMenu& EmotionsMenu() override;
    game::MobileInputUI* MobileInputUI() const { return m_mobileInputUI; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;
    void FixedStep() override;

    void OnChangeSubstitutiveItemPickupData(const std::optional<SubstitutiveItemPickupData>& data);
    void OnChangeCurrentWeapon(CharacterData* character, const WeaponConfig* weapon);
    void OnActiveStateChangedDropPresenter(bool active);
    void OnSwappedItemSlot(ItemDataInStorage& item);
    void UpdateBuildingGamepadIndicators();
    void OnSpawnProtectionMode(bool active);
    void OnDetectedEndGameCase(bool detected);
    void OnBtnOpenLootBox();
    void OnBtnPause();

    void HideLootBoxButton();
    void ForgetNearestLootBox();
    /// The box whose button may show: near, closed, and the local character alive to open it.
    LootBox* ReachableLootBox() const;
    void OpenLootBox(LootBox& box);

    Ref<CanvasGroup> m_cgRoot;
    Ref<Button> m_btnPause;
    Ref<GameObject> m_changeWeaponPresenter;
    Ref<DropItemPresenter> m_dropItemPresenter;
    Ref<PlayerSlotsPresenter> m_slotsPresenter;
    std::vector<Ref<GameObject>> m_btnForHideForMeleeWeaponsCategory;
    Ref<ButtonVirtual> m_btnOpenLootBox;
    Ref<Image> m_imgOpenLootBox;
    std::vector<Ref<GameObject>> m_standardBuildingGamepadIndicators;
    std::vector<Ref<GameObject>> m_proBuildingGamepadIndicators;
    Ref<GameObject> m_goSpawnProtectionIndicator;
    Ref<Image> m_imgSpawnProtectionIndicator;
    Ref<game::MobileInputUI> m_mobileInputUI;
    LayerMask m_interactableObjectsObstacleLayers;
    float m_timerToAutoOpenLootBox = 0;

    /// Whom the subscriptions of this showing were made to.
    Ref<CharacterData> m_subscribedCharacter;
    Ref<EmotionsMenuDisplay> m_emotionsMenu;
};

} // namespace game
