#pragma once

#include "game/character/motion/api/character_input_manager.h"
#include "game/core/states/linear_state.h"

namespace platform {
class Button;
} // namespace platform

namespace game {

/// A mask is authored as the list of the actions that it holds back.
void DescribeInputMask(Fields& fields, std::string_view name, CharacterInputAction& mask);

/// One step of the tutorial: it shows its hints, limits the player's input to what it teaches, and ends on a condition
/// of its own.
class TutorialStateBase : public LinearStateBaseComponent, public IOnEnterState, public IOnExitState {
public:
    void OnEnter() override;
    void OnExit() override;

    void Describe(Fields& fields) override;

protected:
    CharacterInputAction InputIgnoreMask() const { return m_inputIgnoreMask; }

private:
    Ref<GameObject> m_root;
    bool m_hidePlayerStatsUI = false;
    CharacterInputAction m_inputIgnoreMask = CharacterInputAction::None;
};

/// Ends on a full press and release of the primary pointer, or a while after the press.
class TutorialAnyInputState final : public TutorialStateBase {
public:
    bool IsReady() override { return true; }
    void OnEnter() override;
    Sequence Run() override;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { m_execTimer = 0; }

    /// Seconds after the press; 0 waits for the release however long it takes.
    float m_maxExecDurationAfterClickDown = 0;
    float m_execTimer = 0;
};

/// One choice of shooting mode: a button with its frames, a check mark and a pointing finger.
class ShootingModeView final : public Component {
public:
    bool IsSelected() const;
    bool IsApplied() const;
    Button& Btn() const { return *m_btn; }
    void SetAsSelected(bool selected);
    void SetAsApplied(bool applied);

    void Describe(Fields& fields) override;

private:
    Ref<Button> m_btn;
    Ref<GameObject> m_selectedFrame;
    Ref<GameObject> m_notSelectedFrame;
    Ref<GameObject> m_checkmark;
    Ref<GameObject> m_finger;
};

/// The player chooses between automatic and manual fire; the choice is kept in the settings.
class TutorialSelectShootingModeState final : public TutorialStateBase {
public:
    bool IsReady() override { return true; }
    void OnEnter() override;
    void OnExit() override;
    Sequence Run() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFireModeSelect(bool autoFire);
    void OnBtnSelect();

    Ref<Button> m_btnSelect;
    Ref<ShootingModeView> m_autoShootingView;
    Ref<ShootingModeView> m_manualShootingView;
    float m_maxExecDuration = 30;
    bool m_selectClicked = false;
    float m_execTimer = 0;
    /// The choice is made with the pointer, which play holds captured on a desktop.
    std::optional<bool> m_cursorBefore;
};

/// Leads the player to the level's loot box and ends once no closed box is left.
class TutorialFollowToIndicatorState final : public TutorialStateBase {
public:
    bool IsReady() override;
    void OnEnter() override;
    Sequence Run() override;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<GameObject>> m_onEnterToEnableObjects;
};

/// Brings the tutorial's enemies in and lasts until the match is decided.
class TutorialKillTheEnemiesState final : public TutorialStateBase {
public:
    bool IsReady() override;
    Sequence Run() override;

private:
    void OnDisable() override;
};

} // namespace game
