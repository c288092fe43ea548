#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Button;
}

namespace game {

/// The menu over a running match: it does not stop the match. Resume returns to the HUD; leave ends the match for this
/// player.
class PauseScreen final : public ScreenBase, public IPauseScreen {
public:
    /// Tells the others, in modes where bots take over those who drop, that this player is only in the menu.
    static void MarkPlayerIsOpenedPauseScreen(bool isOpen);

    void OnBtnResume();
    void OnBtnLeave();
    /// Back resumes, through the same door as the button, so that the others hear of it.
    BackScreenData GetBackScreenData() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnHide() override;
    void FrameStep() override;

    Ref<Button> m_btnResume;
    Ref<Button> m_btnLeaveGame;
    /// The press that opened the screen is not the one that closes it.
    bool m_isFirstFrame = false;
};

} // namespace game
