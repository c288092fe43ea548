/*
 * Runs the menu over a match and keeps a mark on the local player while it is open. Enabling the
 * screen sets the mark; the resume button, the back action and the gamepad all pass through
 * OnBtnResume, which clears it and shows the HUD. Leaving asks the game processor to end the match
 * for this player.
 */
#include "game/ui/match/pause/pause_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/match/api/game_mode.h"
#include "game/match/api/game_processor.h"
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/ui/widgets/control.h"

namespace game {

void PauseScreen::MarkPlayerIsOpenedPauseScreen(bool isOpen) {
    // Does nothing when the core or the game processor is absent, so callers need no check of
    // their own.
    if (!Game::HasCoreHandle() || !Game::CoreHandle().Has<IGameProcessor>())
        return;
    const IGameMode* mode = Game::CoreHandle().GameProcessor().CurrentGameMode();
    if (mode && mode->replaceDisconnectedUsersByBots)
        NetworkingPlayer::SetPlayerIsOpenPauseScreen(Net().LocalPlayer(), isOpen);
}

void PauseScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnResume", m_btnResume);
    fields.Required("btnLeaveGame", m_btnLeaveGame);
}

void PauseScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnResume->OnClickEvent.Add(this, &PauseScreen::OnBtnResume);
    m_btnLeaveGame->OnClickEvent.Add(this, &PauseScreen::OnBtnLeave);
}

void PauseScreen::OnEnable() {
    ScreenBase::OnEnable();
    MarkPlayerIsOpenedPauseScreen(true);
    m_isFirstFrame = true;
}

void PauseScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

void PauseScreen::FrameStep() {
    // Taken before the early return, so the first frame is used up even without a gamepad system.
    // From the second frame on, the Pause button closes the screen.
    const bool isFirstFrame = std::exchange(m_isFirstFrame, false);
    if (!Game::CoreHandle().Has<GamepadSystem>())
        return;
    const GamepadSystem& pads = Game::CoreHandle().GamepadSystem();
    const MenuControllerActions& menu = pads.MenuActionsSet();
    if (menu.Reject.WasReleased() || (!isFirstFrame && pads.PlayerActionsSet().Pause.WasPressed()))
        OnBtnResume();
    else if (menu.Confirm.WasReleased())
        OnBtnLeave();
}

// Disabling the screen does not clear the mark, so a new way back to the match should go through
// here.
void PauseScreen::OnBtnResume() {
    MarkPlayerIsOpenedPauseScreen(false);
    UI().Show<IHUDScreen>(/*instantly=*/true);
}

BackScreenData PauseScreen::GetBackScreenData() {
    // While a window is open on top, back does not resume the match.
    if (UI().OpenedWindows().empty())
        OnBtnResume();
    return {};
}

void PauseScreen::OnBtnLeave() {
    // The party is told before the exit is requested.
    if (Game::CoreHandle().Has<IFriendsSystem>() && Game::CoreHandle().FriendsSystem().IsPartyActiveAndReady())
        Game::CoreHandle().FriendsSystem().ChangeInGameState(false);
    // The leaderboard hears of it once, from the result screen that the runner shows after a leave.
    Game::CoreHandle().GameProcessor().TryForceExitFromCurrentGame(/*isLeaveFromGamePause=*/true,
                                                                   /*isLeaveFromSpectating=*/false);
}

} // namespace game
