/*
 * Implements the steps of the tutorial as states that share one entry and exit: OnEnter sets the
 * stats panel and the input mask and shows the step's root, and OnExit hides the root. Between
 * them Run is a coroutine that polls once a frame and ends the step by returning. Steps that use
 * the compass switch its indicators off in OnDisable, so the arrows go away even when a step is
 * cut short. Timers count unscaled time, so a changed time scale does not stretch them.
 */
#include "game/ui/match/tutorial/tutorial_states.h"

#include "game/app/api/session.h"
#include "game/app/api/settings.h"
#include "game/backend/api/analytics.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/tutorial_compas.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/level/level_ui.h"
#include "game/ui/match/tutorial/tutorial_window.h"
#include "platform/input/input.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

/// Null once the level is gone, as it is while a match ends.
TutorialCompas* Compass() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<GameplayData>() ? Gameplay().tutorialCompas.Get() : nullptr;
}

bool PrimaryPointerPressed(const Input& input) {
    if (input.WasPressed(MouseButton::Left))
        return true;
    // Only a touch that began this frame counts; a finger that is already resting on the screen
    // does not.
    return std::ranges::any_of(input.Touches(), [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

bool PrimaryPointerReleased(const Input& input) {
    if (input.WasReleased(MouseButton::Left))
        return true;
    return std::ranges::any_of(input.Touches(), [](const Touch& touch) {
        // A cancelled touch counts as a release too, otherwise a step waiting for one could hang
        // after the system takes the touch away.
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
}

} // namespace

void DescribeInputMask(Fields& fields, std::string_view name, CharacterInputAction& mask) {
    fields.Shorthand<std::vector<CharacterInputAction>>(name,
                                                        [&mask](const std::vector<CharacterInputAction>& actions) {
                                                            // Starting from None makes the authored list replace
                                                            // the default instead of adding to it: two actions
                                                            // give the two combined with OR, and an empty list
                                                            // gives None.
                                                            mask = CharacterInputAction::None;
                                                            for (CharacterInputAction action : actions)
                                                                mask = mask | action;
                                                        });
}

void TutorialStateBase::Describe(Fields& fields) {
    fields.Required("root", m_root);
    fields.Optional("hidePlayerStatsUI", m_hidePlayerStatsUI);
    DescribeInputMask(fields, "inputIgnoreMask", m_inputIgnoreMask);
}

void TutorialStateBase::OnEnter() {
    if (EveryLevelUIController* levelUI = Gameplay().everyLevelUIController.Get())
        if (GameObject* stats = levelUI->PlayerStatsUI())
            stats->SetActive(!m_hidePlayerStatsUI);
    if (ICharacterInputManager* input = LocalInputManager())
        input->SetIgnoreInputMask(m_inputIgnoreMask);
    m_root->SetActive(true);
}

void TutorialStateBase::OnExit() {
    m_root->SetActive(false);
}

void TutorialAnyInputState::Describe(Fields& fields) {
    TutorialStateBase::Describe(fields);
    fields.Optional("maxExecDurationAfterClickDown", m_maxExecDurationAfterClickDown);
}

void TutorialAnyInputState::OnEnter() {
    TutorialStateBase::OnEnter();
    m_execTimer = m_maxExecDurationAfterClickDown;
}

Sequence TutorialAnyInputState::Run() {
    // Skips the frame of entry, so the click that ended the previous step is not taken as input
    // for this one.
    co_await NextFrame();
    bool pressed = false;
    bool released = false;
    while (!(pressed && released)) {
        const Input& input = Service<Input>();
        // Both flags latch, because press and release usually fall in different frames. A quick
        // tap that does both within one frame ends the step as well.
        pressed = pressed || PrimaryPointerPressed(input);
        released = released || PrimaryPointerReleased(input);
        // The countdown runs only once a press is seen. With a limit of 2 and frames of 0.5
        // seconds it goes 1.5, 1, 0.5, 0 and ends on the fourth frame, counting the frame of the
        // press.
        if (pressed && m_maxExecDurationAfterClickDown > 0) {
            m_execTimer -= Time::UnscaledDelta();
            if (m_execTimer <= 0)
                break;
        }
        co_await NextFrame();
    }
}

void ShootingModeView::Describe(Fields& fields) {
    fields.Required("btn", m_btn);
    fields.Required("selectedFrame", m_selectedFrame);
    fields.Required("notSelectedFrame", m_notSelectedFrame);
    fields.Required("checkmark", m_checkmark);
    fields.Optional("finger", m_finger);
}

bool ShootingModeView::IsSelected() const {
    // The frame object's own active flag is the only record of the selection; no separate field
    // has to be kept in step with it.
    return m_selectedFrame->IsActiveSelf();
}

bool ShootingModeView::IsApplied() const {
    return m_checkmark->IsActiveSelf();
}

void ShootingModeView::SetAsSelected(bool selected) {
    m_selectedFrame->SetActive(selected);
    if (m_finger)
        m_finger->SetActive(selected);
    m_notSelectedFrame->SetActive(!selected);
}

void ShootingModeView::SetAsApplied(bool applied) {
    m_checkmark->SetActive(applied);
}

void TutorialSelectShootingModeState::Describe(Fields& fields) {
    TutorialStateBase::Describe(fields);
    fields.Required("btnSelect", m_btnSelect);
    fields.Required("autoShootingView", m_autoShootingView);
    fields.Required("manualShootingView", m_manualShootingView);
    fields.Optional("maxExecDuration", m_maxExecDuration);
}

void TutorialSelectShootingModeState::OnCreate() {
    m_btnSelect->OnClickEvent.Add(this, &TutorialSelectShootingModeState::OnBtnSelect);
    m_autoShootingView->Btn().OnClickEvent.Add(this, [this] { OnFireModeSelect(true); });
    m_manualShootingView->Btn().OnClickEvent.Add(this, [this] { OnFireModeSelect(false); });
}

void TutorialSelectShootingModeState::OnEnable() {
    // Each time the step is enabled the setting starts as automatic, with the check mark to match.
    // This is also the value that stays if the player never confirms.
    Game::CoreHandle().Session().Settings.AutoFireWeapons.Set(true);
    m_autoShootingView->SetAsApplied(true);
    m_manualShootingView->SetAsApplied(false);
}

void TutorialSelectShootingModeState::OnDisable() {
    m_execTimer = 0;
    // A click left over from an earlier run would make Run return at once.
    m_selectClicked = false;
}

void TutorialSelectShootingModeState::OnEnter() {
    TutorialStateBase::OnEnter();
    m_execTimer = m_maxExecDuration;
    // The old cursor state has to be read before the cursor is switched on, or OnExit would
    // restore the wrong one.
    m_cursorBefore = UI().MouseCursorEnabled();
    UI().EnableMouseCursor(true);
}

void TutorialSelectShootingModeState::OnExit() {
    TutorialStateBase::OnExit();
    // The exchange empties the saved state, so an exit without an entry, or a second exit, leaves
    // the cursor alone.
    if (const std::optional<bool> before = std::exchange(m_cursorBefore, std::nullopt))
        UI().EnableMouseCursor(*before);
}

void TutorialSelectShootingModeState::OnFireModeSelect(bool autoFire) {
    // The two views are set as opposites, which is why OnBtnSelect needs to ask only the automatic
    // one.
    m_autoShootingView->SetAsSelected(autoFire);
    m_manualShootingView->SetAsSelected(!autoFire);
}

void TutorialSelectShootingModeState::OnBtnSelect() {
    // Quietly: the HUD takes up the mode when the tutorial hands the controls back.
    Game::CoreHandle().Session().Settings.AutoFireWeapons.SetValue(m_autoShootingView->IsSelected());
    m_selectClicked = true;
}

Sequence TutorialSelectShootingModeState::Run() {
    while (!m_selectClicked) {
        // A limit of 0 or less waits for the button without end. When time runs out the
        // highlighted choice is not stored, as only OnBtnSelect writes it.
        if (m_maxExecDuration > 0) {
            m_execTimer -= Time::UnscaledDelta();
            if (m_execTimer <= 0)
                co_return;
        }
        co_await NextFrame();
    }
}

void TutorialFollowToIndicatorState::Describe(Fields& fields) {
    TutorialStateBase::Describe(fields);
    fields.Optional("onEnterToEnableObjects", m_onEnterToEnableObjects);
}

bool TutorialFollowToIndicatorState::IsReady() {
    // Run ends as soon as no box is left, so starting before the boxes exist would finish the step
    // and report a chest opened at once.
    return Gameplay().ExistsActualLootBoxes();
}

void TutorialFollowToIndicatorState::OnEnable() {
    if (TutorialCompas* compass = Compass())
        compass->EnableLootBoxIndicator(true);
}

void TutorialFollowToIndicatorState::OnDisable() {
    if (TutorialCompas* compass = Compass())
        compass->EnableLootBoxIndicator(false);
}

void TutorialFollowToIndicatorState::OnEnter() {
    TutorialStateBase::OnEnter();
    // These objects stay on after the step; OnExit hides only the root.
    for (GameObject* object : m_onEnterToEnableObjects)
        if (object)
            object->SetActive(true);
}

Sequence TutorialFollowToIndicatorState::Run() {
    while (Gameplay().ExistsActualLootBoxes())
        co_await NextFrame();
    Service<Analytics>().SendEventTutorialChestOpened();
}

bool TutorialKillTheEnemiesState::IsReady() {
    const IGameMode* mode = RunningMode();
    // A match that is already decided does not qualify, since Run would bring in the bots and then
    // end straight away.
    return mode && !mode->DetectedEndGameCase.Value();
}

Sequence TutorialKillTheEnemiesState::Run() {
    IGameMode* mode = RunningMode();
    if (!mode)
        co_return;
    co_await mode->SpawnAndInitBots(/*initGameplayData=*/true);
    // Looked up only after the wait, during which the level may have gone; the indicator is
    // switched on once the bots have been spawned.
    if (TutorialCompas* compass = Compass())
        compass->EnableEnemiesIndicator(true);
    // The comparison must come first: if the mode was replaced or removed during a wait, the old
    // pointer is no longer read and the step ends.
    while (RunningMode() == mode && !mode->DetectedEndGameCase.Value())
        co_await NextFrame();
}

void TutorialKillTheEnemiesState::OnDisable() {
    if (TutorialCompas* compass = Compass())
        compass->EnableEnemiesIndicator(false);
}

} // namespace game
