#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/hud/api/hud_settings_screen.h"

namespace platform {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Row;
class RectTransform;
class Slider;
} // namespace platform

namespace game {

class HUDEntityCustomizable;
class UISwitchedSpriteButton;

/// The layout editor of the HUD: a stand-in for each movable control, dragged into place and scaled with a slider, in
/// the shooting view or the building view; then saved, discarded or put back to how it first was.
class HUDSettingsScreen final : public ScreenBase, public IHUDSettingsScreen {
public:
    HUDSettingsScreen& Bind() override;
    /// Discards the edits; the way back is the settings.
    BackScreenData GetBackScreenData() override;

    void OnBtnSave();
    void OnBtnDiscard();
    void OnBtnShowHideController();
    void OnChangeBuildingMode(bool building);
    HUDEntityCustomizable* SelectedEntity() const { return m_currentCustomizableEntity; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSelectToEditHudEntity(HUDEntityCustomizable& entity);
    void OnDragHudEntity(HUDEntityCustomizable& entity);
    void OnEndDragHudEntity(HUDEntityCustomizable& entity);
    void OnScaleEventHudEntity(HUDEntityCustomizable& entity);
    void OnChangedScaleSliderValue(float value);
    void OnChangedAdditionalFireButton(bool enabled);
    void OnResetSettingsForAllEntities();

    void ResetHudEditor(bool full);
    void InitAndResetLatestNotSavedChanges();
    void SetAllEditModeState();
    void PlaceController(bool shown);
    /// The row's slot buttons in slot order, after its two fixed children.
    void SortSlotsInsideGroup();
    void UpdateEmptySlot();
    /// Shows the screen that the editor returns to.
    void Leave();
    ScreenBase* ReturnScreen();
    static void SetGroup(CanvasGroup* group, bool shown);

    Ref<platform::Canvas> m_screenCanvas;
    Ref<CanvasGroup> m_cgController;
    Ref<Transform> m_activeControllerParent;
    Ref<Transform> m_notActiveControllerParent;
    Ref<UISwitchedSpriteButton> m_btnShowHideController;
    Ref<Button> m_btnResetAll;
    Ref<Button> m_btnSave;
    Ref<Button> m_btnDiscard;
    Ref<UISwitchedSpriteButton> m_btnBuildingMode;
    Ref<UISwitchedSpriteButton> m_btnShootingMode;
    Ref<GameObject> m_goScaleController;
    Ref<Slider> m_sliderScale;
    std::vector<Ref<HUDEntityCustomizable>> m_customizablesEntities;
    Ref<GameObject> m_additionalFireBtn;
    Ref<GameObject> m_imgSlotsGroupArea;
    Ref<GameObject> m_goEmptySlot;
    Ref<Row> m_hlgInsideGroupSlots;
    Ref<RectTransform> m_rectOutsideGroupSlots;
    Ref<CanvasGroup> m_cgBuildOptionsBtnsRoot;
    Ref<CanvasGroup> m_cgDisableBtnsInBuildingModeRightSideRoot;
    Ref<CanvasGroup> m_cgDisableBtnsInBuildingModeLeftSideRoot;
    Ref<GameObject> m_goBg;

    Ref<HUDEntityCustomizable> m_currentCustomizableEntity;
};

} // namespace game
