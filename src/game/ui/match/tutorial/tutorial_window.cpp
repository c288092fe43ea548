/*
 * Runs the tutorial's steps through a linear state machine that is filled on enable and cleared on
 * disable. Execution waits for the local character to spawn, because the steps set that
 * character's input mask. Finishing and skipping both go through OnFSMComplete, which puts the
 * final mask in place.
 */
#include "game/ui/match/tutorial/tutorial_window.h"

#include "game/character/core/api/character_handler.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_processor.h"
#include "game/match/shortcuts.h"
#include "game/ui/match/tutorial/tutorial_states.h"
#include "platform/ui/widgets/control.h"

namespace game {

ICharacterInputManager* LocalInputManager() {
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    ICharacterHandler* handler = local ? local->characterHandler.Get() : nullptr;
    return handler ? &handler->InputManager() : nullptr;
}

void TutorialWindow::Describe(Fields& fields) {
    WindowBase::Describe(fields);
    fields.Optional("btnSkipTutorial", m_btnSkipTutorial);
    fields.Required("tutorialStates", m_tutorialStates);
    DescribeInputMask(fields, "inputIgnoreMaskOnComplete", m_inputIgnoreMaskOnComplete);
}

void TutorialWindow::OnCreate() {
    WindowBase::OnCreate();
    // Created here because OnEnable already adds steps to it.
    m_fsm = std::make_unique<LinearFSM>(/*debugTimes=*/false);
}

void TutorialWindow::OnStart() {
    if (m_btnSkipTutorial)
        m_btnSkipTutorial->OnClickEvent.Add(this, &TutorialWindow::OnBtnSkipTutorial);
}

void TutorialWindow::OnEnable() {
    WindowBase::OnEnable();
    if (m_btnSkipTutorial)
        m_btnSkipTutorial->Object().SetActive(false);
    // The order of the list is the order in which steps are added. They are added on each enable,
    // as OnDisable clears the machine.
    for (TutorialStateBase* state : m_tutorialStates)
        if (state)
            m_fsm->Add(*state);
    WhileEnabled(m_fsm->OnComplete, &TutorialWindow::OnFSMComplete);

    ObservableValue<bool>& spawned = Gameplay().LocalUserCharacterSpawned;
    // The character may have spawned before the window opened. No change to true would follow
    // then, so the machine starts directly and no handler is added.
    if (spawned.Value()) {
        m_fsm->Execute();
        return;
    }
    spawned.OnChangedEvent.Add(this, [this](bool isSpawned) {
        if (isSpawned)
            m_fsm->Execute();
    });
}

void TutorialWindow::OnDisable() {
    WindowBase::OnDisable();
    m_fsm->Clear(/*onComplete=*/false);
    // The gameplay data may already be gone when the window closes with the match.
    if (Game::CoreHandle().Has<GameplayData>())
        Gameplay().LocalUserCharacterSpawned.OnChangedEvent.RemoveAll(this);
}

void TutorialWindow::OnFSMComplete() {
    if (m_btnSkipTutorial)
        m_btnSkipTutorial->Object().SetActive(false);
    if (ICharacterInputManager* input = LocalInputManager())
        input->SetIgnoreInputMask(m_inputIgnoreMaskOnComplete);
}

void TutorialWindow::OnBtnSkipTutorial() {
    // Runs first, so the last step's mask does not outlive a skipped tutorial.
    OnFSMComplete();
    Runner().TryForceExitFromCurrentGame(false, false);
}

} // namespace game
