#pragma once

#include "game/character/motion/api/character_input_manager.h"
#include "game/core/states/linear_fsm.h"
#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Button;
} // namespace platform

namespace game {

class TutorialStateBase;

/// The tutorial's overlay over the HUD: it walks the player through its steps, one after another, once the player's
/// character is there. The back key does not close it.
class TutorialWindow final : public WindowBase, public ITutorialWindow, public IReactive {
public:
    bool Back() override { return false; }
    const LinearFSM& Steps() const { return *m_fsm; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnFSMComplete();
    void OnBtnSkipTutorial();

    Ref<Button> m_btnSkipTutorial;
    std::vector<Ref<TutorialStateBase>> m_tutorialStates;
    CharacterInputAction m_inputIgnoreMaskOnComplete = CharacterInputAction::None;
    std::unique_ptr<LinearFSM> m_fsm;
};

/// The local character's input manager, when it has one.
ICharacterInputManager* LocalInputManager();

} // namespace game
