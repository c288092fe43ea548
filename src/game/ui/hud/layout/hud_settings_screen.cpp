/*
 * Runs the editor in which the player drags and scales proxies of the HUD elements, then saves,
 * discards or resets the layout. Enabling the screen clears the selection, applies the Runtime
 * entries to the proxies and sorts the slots row. Pressing a proxy selects it and connects the
 * scale slider; dragging and releasing a slot button moves it into or out of the row. Changes live
 * on the proxies until OnBtnSave hands them to the HUD manager, while discarding or going back
 * restores the Runtime entries from the saved ones.
 */
#include "game/ui/hud/layout/hud_settings_screen.h"

#include "game/app/api/session.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/widgets/switchers.h"
#include "game/ui/hud/layout/hud_entity.h"
#include "game/ui/hud/layout/hud_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/slider.h"

namespace game {
namespace {

constexpr float k_dimmedControllerAlpha = 0.3f;
/// The slots row begins with the placeholder and the area's frame.
constexpr int k_fixedSlotRowChildren = 2;

// Needs the core handle and a registered manager; OnStart, OnEnable and OnDisable test for both
// before they call it.
HUDManager& Manager() {
    return Game::CoreHandle().HUDManager();
}

bool MatchIsRunning() {
    return Game::CoreHandle().Has<IGameProcessor>() && RunningMode() != nullptr;
}

// A span of proxy references cannot stand in for a span of HUDEntity references, so a new vector
// is built. As a temporary it lives until the manager call that receives it has returned.
std::vector<Ref<HUDEntity>> Entities(std::span<const Ref<HUDEntityCustomizable>> proxies) {
    return {proxies.begin(), proxies.end()};
}

} // namespace

void HUDSettingsScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Optional("screenCanvas", m_screenCanvas);
    fields.Required("cgController", m_cgController);
    fields.Required("activeControllerParent", m_activeControllerParent);
    fields.Required("notActiveControllerParent", m_notActiveControllerParent);
    fields.Required("btnShowHideController", m_btnShowHideController);
    fields.Required("btnResetAll", m_btnResetAll);
    fields.Required("btnSave", m_btnSave);
    fields.Required("btnDiscard", m_btnDiscard);
    fields.Required("btnBuildingMode", m_btnBuildingMode);
    fields.Required("btnShootingMode", m_btnShootingMode);
    fields.Required("goScaleController", m_goScaleController);
    fields.Required("sliderScale", m_sliderScale);
    fields.Required("customizablesEntities", m_customizablesEntities);
    fields.Optional("additionalFireBtn", m_additionalFireBtn);
    fields.Optional("imgSlotsGroupArea", m_imgSlotsGroupArea);
    fields.Optional("goEmptySlot", m_goEmptySlot);
    fields.Optional("hlgInsideGroupSlots", m_hlgInsideGroupSlots);
    fields.Optional("rectOutsideGroupSlots", m_rectOutsideGroupSlots);
    fields.Required("cgBuildOptionsBtnsRoot", m_cgBuildOptionsBtnsRoot);
    fields.Required("cgDisableBtnsInBuildingModeRightSideRoot", m_cgDisableBtnsInBuildingModeRightSideRoot);
    fields.Required("cgDisableBtnsInBuildingModeLeftSideRoot", m_cgDisableBtnsInBuildingModeLeftSideRoot);
    fields.Required("goBg", m_goBg);
}

void HUDSettingsScreen::OnCreate() {
    ScreenBase::OnCreate();
    if (!m_screenCanvas)
        m_screenCanvas = Object().FindInAncestors<platform::Canvas>();
    // A proxy's own OnCreate does nothing, so the platform offset is given here, before OnEnable
    // has any entry made from the proxy's layout.
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities)
        if (entity)
            entity->InitOverrideAnchorPosIfNeed();
}

void HUDSettingsScreen::OnStart() {
    ScreenBase::OnStart();
    // The click goes to the manager, whose reset event comes back to OnResetSettingsForAllEntities
    // while this screen is enabled.
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<HUDManager>())
        m_btnResetAll->OnClickEvent.Add(&Manager(), &HUDManager::ResetSettingsToInitialForAllHudEntities);
    m_btnSave->OnClickEvent.Add(this, &HUDSettingsScreen::OnBtnSave);
    m_btnDiscard->OnClickEvent.Add(this, &HUDSettingsScreen::OnBtnDiscard);
    m_btnBuildingMode->GetButton().OnClickEvent.Add(this, [this] { OnChangeBuildingMode(true); });
    m_btnShootingMode->GetButton().OnClickEvent.Add(this, [this] { OnChangeBuildingMode(false); });
    m_btnShowHideController->GetButton().OnClickEvent.Add(this, &HUDSettingsScreen::OnBtnShowHideController);
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities) {
        if (!entity)
            continue;
        // Binding the canvas spares the proxy a search through its ancestors on each drag step,
        // when it needs the scale factor.
        if (m_screenCanvas)
            entity->Bind(*m_screenCanvas);
        entity->OnPointerDownEvent.Add(this, &HUDSettingsScreen::OnSelectToEditHudEntity);
        entity->OnDragEvent.Add(this, &HUDSettingsScreen::OnDragHudEntity);
        entity->OnEndDragEvent.Add(this, &HUDSettingsScreen::OnEndDragHudEntity);
        entity->OnScaleEvent.Add(this, &HUDSettingsScreen::OnScaleEventHudEntity);
    }
}

// The background is shown only when no match is running.
HUDSettingsScreen& HUDSettingsScreen::Bind() {
    m_goBg->SetActive(!MatchIsRunning());
    return *this;
}

void HUDSettingsScreen::OnEnable() {
    ScreenBase::OnEnable();
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<HUDManager>())
        return;
    ObservableValue<bool>& additionalFire = Game::CoreHandle().Session().Settings.AdditionalFireButton;
    additionalFire.OnChangedEvent.Add(this, &HUDSettingsScreen::OnChangedAdditionalFireButton);
    // The present value is applied by hand, as the handler above answers to changes. It comes
    // before the proxies are initialised, because active and inactive ones are treated differently
    // there.
    OnChangedAdditionalFireButton(additionalFire.Value());
    WhileEnabled(Manager().OnResetSettingsForAllEntitiesEvent, &HUDSettingsScreen::OnResetSettingsForAllEntities);
    // Clears the selection and goes back to shooting mode before the entries are applied, so the
    // editor opens in the same state each time.
    ResetHudEditor(true);
    InitAndResetLatestNotSavedChanges();
}

void HUDSettingsScreen::OnDisable() {
    ScreenBase::OnDisable();
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<HUDManager>())
        return;
    Game::CoreHandle().Session().Settings.AdditionalFireButton.OnChangedEvent.RemoveAll(this);
    ResetHudEditor(true);
    // The editor leads back to the settings screen, which keeps the match's HUD hidden while it is open.
    if (MatchIsRunning()) {
        UI().TryEnableVisibleForHudScreen(false);
        UI().TryEnableVisibleForInGameCommonDisplays(false);
    }
}

void HUDSettingsScreen::InitAndResetLatestNotSavedChanges() {
    // Active proxies with an entry take it now; those without one wait for the end of the frame.
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities)
        if (entity && entity->Object().IsActiveSelf())
            entity->InitOnEnable();
    // Hidden proxies take their entry too, so that a save does not write their authored place over the stored one.
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities)
        if (entity && !entity->Object().IsActiveSelf() && Manager().ExistSettingsOfEntity(*entity))
            entity->Init();
    // Called for its side effect: a proxy without an entry gets one in all three lists, made from
    // its present layout. The returned entry is not needed.
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities)
        if (entity)
            Manager().GetOrCreateSettingsOfEntity(*entity, HUDManager::eSettingsType::Saved);
    // Sorting waits until the entries are applied, since Init may have moved slot buttons into or
    // out of the row.
    SortSlotsInsideGroup();
    UpdateEmptySlot();
}

// With `full` false the building or shooting mode stays as the player left it; a reset of the
// layout uses that.
void HUDSettingsScreen::ResetHudEditor(bool full) {
    // Without a selected proxy the slider has nothing to scale, so it is disconnected until the
    // next selection.
    m_sliderScale->OnValueChangedEvent.RemoveAll(this);
    m_currentCustomizableEntity = nullptr;
    SetAllEditModeState();
    if (full)
        OnChangeBuildingMode(false);
    m_goScaleController->SetActive(false);
    PlaceController(true);
    m_btnShowHideController->Object().SetActive(true);
    m_btnShowHideController->SetIsActive(true);
    if (m_imgSlotsGroupArea)
        m_imgSlotsGroupArea->SetActive(false);
}

void HUDSettingsScreen::SetAllEditModeState() {
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities)
        if (entity)
            entity->ShowEditModeState();
}

// Alpha alone would leave an invisible group able to catch presses, so interaction and pointer
// blocking are switched along with it.
void HUDSettingsScreen::SetGroup(CanvasGroup* group, bool shown) {
    if (!group)
        return;
    group->SetAlpha(shown ? 1 : 0);
    group->SetInteractable(shown);
    group->SetBlocksPointer(shown);
}

void HUDSettingsScreen::PlaceController(bool shown) {
    m_cgController->SetAlpha(shown ? 1 : k_dimmedControllerAlpha);
    m_cgController->SetInteractable(shown);
    m_cgController->SetBlocksPointer(shown);
    GameObject& panel = m_cgController->Object();
    // The new parent is set before the sibling index, because the index counts within the parent.
    // Keeping the local pose gives the panel the same offset under either parent.
    panel.SetParent(shown ? m_activeControllerParent.Get() : m_notActiveControllerParent.Get(), Keep::LocalPose);
    panel.SetSiblingIndex(0);
}

// The selection is dropped because the selected proxy may sit in a group that is about to be
// hidden.
void HUDSettingsScreen::OnChangeBuildingMode(bool building) {
    m_currentCustomizableEntity = nullptr;
    m_goScaleController->SetActive(false);
    SetAllEditModeState();
    m_btnBuildingMode->SetIsActive(building);
    m_btnShootingMode->SetIsActive(!building);
    SetGroup(m_cgBuildOptionsBtnsRoot, building);
    SetGroup(m_cgDisableBtnsInBuildingModeRightSideRoot, !building);
    SetGroup(m_cgDisableBtnsInBuildingModeLeftSideRoot, !building);
}

void HUDSettingsScreen::OnSelectToEditHudEntity(HUDEntityCustomizable& entity) {
    for (const Ref<HUDEntityCustomizable>& other : m_customizablesEntities)
        if (other && other.Get() != &entity)
            other->HideEditModeState();
    entity.ShowEditModeState();
    m_currentCustomizableEntity = &entity;
    m_goScaleController->SetActive(entity.SupportScale());
    // Removed before the early return, so a proxy that cannot be scaled leaves no listener behind,
    // and before the Add, so repeated selections do not stack up listeners.
    m_sliderScale->OnValueChangedEvent.RemoveAll(this);
    if (!entity.SupportScale())
        return;
    m_sliderScale->OnValueChangedEvent.Add(this, &HUDSettingsScreen::OnChangedScaleSliderValue);
    // Set silently, so that showing the proxy's present scale does not come back as a change made
    // by the player.
    m_sliderScale->SetValueSilently(entity.Scale());
}

void HUDSettingsScreen::OnChangedScaleSliderValue(float value) {
    // A change of mode clears the selection but leaves the slider connected, so a value may arrive
    // with no proxy selected; it is then ignored.
    if (HUDEntityCustomizable* entity = m_currentCustomizableEntity)
        entity->SetScale(value);
}

// Runs on a plain press too, since the proxy treats a press as the start of a drag; the area's
// frame therefore appears as soon as a slot button is touched.
void HUDSettingsScreen::OnDragHudEntity(HUDEntityCustomizable& entity) {
    if (entity.IsSlotEntity() && m_imgSlotsGroupArea)
        m_imgSlotsGroupArea->SetActive(true);
}

void HUDSettingsScreen::OnEndDragHudEntity(HUDEntityCustomizable& entity) {
    if (!entity.IsSlotEntity())
        return;
    if (m_imgSlotsGroupArea)
        m_imgSlotsGroupArea->SetActive(false);
    GameObject* parent = entity.Object().Parent();
    // Overlap with the group's area decides, and the parent tells whether the button has to move:
    // one dropped outside that already hangs under the outside parent is left where it was
    // dropped.
    if (!entity.IsInsideSlotsGroup()) {
        if (m_rectOutsideGroupSlots && parent != &m_rectOutsideGroupSlots->Object()) {
            entity.MoveToSlotsParent(*m_rectOutsideGroupSlots);
            UpdateEmptySlot();
        }
        return;
    }
    if (m_hlgInsideGroupSlots && parent != &m_hlgInsideGroupSlots->Object()) {
        entity.MoveToSlotsParent(RectTransform::Of(m_hlgInsideGroupSlots->Object()));
        // The button may have joined anywhere in the row, so the row is sorted again. Taking a
        // button out leaves the order of the others alone, so that branch updates just the
        // placeholder.
        SortSlotsInsideGroup();
        UpdateEmptySlot();
    }
}

void HUDSettingsScreen::OnScaleEventHudEntity(HUDEntityCustomizable& entity) {
    // A scaled button in the row affects its neighbours, so the row is rebuilt at once and follows
    // the slider. Slot buttons outside the row need no rebuild.
    if (entity.IsSlotEntity() && m_hlgInsideGroupSlots && entity.Object().Parent() == &m_hlgInsideGroupSlots->Object())
        RectTransform::Of(m_hlgInsideGroupSlots->Object()).RebuildLayoutNow();
}

void HUDSettingsScreen::SortSlotsInsideGroup() {
    if (!m_hlgInsideGroupSlots)
        return;
    const GameObject* row = &m_hlgInsideGroupSlots->Object();
    std::vector<HUDEntityCustomizable*> slots;
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities)
        if (entity && entity->IsSlotEntity() && entity->Object().Parent() == row)
            slots.push_back(entity.Get());
    // The stable sort keeps the order of the authored list for equal numbers, such as several ids
    // without a number, which all give 0 and come first.
    std::ranges::stable_sort(slots, {}, &HUDEntity::SlotNumber);
    // Buttons numbered 3, 1 and 2 are ordered 1, 2, 3 and get the sibling indices 2, 3 and 4.
    // Going upwards means that placing a later button does not shift one already placed.
    for (size_t place = 0; place < slots.size(); ++place)
        slots[place]->Object().SetSiblingIndex(int(place) + k_fixedSlotRowChildren);
    RectTransform::Of(m_hlgInsideGroupSlots->Object()).InvalidateLayout();
}

void HUDSettingsScreen::UpdateEmptySlot() {
    // Two children or fewer means that the row holds just its fixed ones; a third child is a slot
    // button, and the placeholder is hidden.
    if (m_goEmptySlot && m_hlgInsideGroupSlots)
        m_goEmptySlot->SetActive(m_hlgInsideGroupSlots->Object().Children().size() <= k_fixedSlotRowChildren);
}

void HUDSettingsScreen::OnBtnShowHideController() {
    const bool shown = !m_btnShowHideController->IsActive();
    m_btnShowHideController->SetIsActive(shown);
    PlaceController(shown);
}

void HUDSettingsScreen::OnChangedAdditionalFireButton(bool enabled) {
    if (m_additionalFireBtn)
        m_additionalFireBtn->SetActive(enabled);
}

void HUDSettingsScreen::OnResetSettingsForAllEntities() {
    for (const Ref<HUDEntityCustomizable>& entity : m_customizablesEntities) {
        if (!entity)
            continue;
        GameObject& object = entity->Object();
        const bool active = object.IsActiveSelf();
        // A hidden proxy is activated for the reset and hidden again after it. Activating it does
        // not apply its Runtime entry, because a proxy's OnEnabled only clears the drag flag and
        // subscribes.
        if (!active)
            object.SetActive(true);
        entity->OnResetSettingsForAllEntities();
        if (!active)
            object.SetActive(false);
    }
    // The reset puts slot buttons back into the group, so order and placeholder are worked out
    // again after the loop.
    SortSlotsInsideGroup();
    UpdateEmptySlot();
    ResetHudEditor(false);
}

// Saving reads scale and place from the proxies themselves, so it does not depend on the selection
// or the mode, which OnDisable clears.
void HUDSettingsScreen::OnBtnSave() {
    Leave();
    Manager().SaveRuntimeSettingsOfHudEntities(Entities(m_customizablesEntities));
}

// The proxies keep their dragged places for now; the restored Runtime entries reach them when the
// screen is next enabled.
void HUDSettingsScreen::OnBtnDiscard() {
    Leave();
    Manager().DiscardRuntimeSettingsOfHudEntities(Entities(m_customizablesEntities));
}

BackScreenData HUDSettingsScreen::GetBackScreenData() {
    // Going back counts as a discard, so asking for this data has a side effect: unsaved changes
    // are dropped from the Runtime entries.
    Manager().DiscardRuntimeSettingsOfHudEntities(Entities(m_customizablesEntities));
    return {ReturnScreen(), false};
}

// The settings screen, which opens the editor, in the lobby and in a match alike. Until the settings screen is there,
// the authored back target stands in.
ScreenBase* HUDSettingsScreen::ReturnScreen() {
    // The cast also gives null when there is no settings screen yet, which leads to the fallback
    // below.
    if (auto* settings = dynamic_cast<ScreenBase*>(UI().Get<ISettingsScreen>()))
        return settings;
    // The qualified call is needed: this class's own GetBackScreenData calls ReturnScreen, so an
    // unqualified call would recurse without end.
    return ScreenBase::GetBackScreenData().backScreen.Get();
}

// With no screen to return to, the editor stays open, and the save or discard that follows still
// takes place.
void HUDSettingsScreen::Leave() {
    if (ScreenBase* back = ReturnScreen())
        back->Show(true);
}

} // namespace game
