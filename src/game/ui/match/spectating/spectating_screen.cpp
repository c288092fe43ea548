/*
 * Lets the player watch other characters and step between them. OnEnable reads the mode's team
 * rule, picks a first target and then listens for characters that die or leave; such an event
 * leads to a new target or to a refresh of the step buttons. IsEligible is the one filter behind
 * the automatic choice and both stepping directions. The list of candidates is not cached: each
 * search walks the gameplay registry again from the position of m_selectedCharacterData.
 */
#include "game/ui/match/spectating/spectating_screen.h"

#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/data/api/character_config.h"
#include "game/data/api/character_data.h"
#include "game/match/api/game_mode_kinds.h"
#include "game/match/shortcuts.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// Null while there is no local character, or while it has no handler or no camera, so callers test
// the result each time instead of keeping it.
ILocalCamera* LocalCamera() {
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    ICharacterHandler* handler = local ? local->characterHandler.Get() : nullptr;
    return handler ? handler->LocalCamera() : nullptr;
}

} // namespace

void SpectatingScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("txtNickname", m_txtNickname);
    fields.Required("imgAvatar", m_imgAvatar);
    fields.Required("imgFrameAvatar", m_imgFrameAvatar);
    fields.Required("btnNext", m_btnNext);
    fields.Required("btnPrev", m_btnPrev);
    fields.Required("btnLeave", m_btnLeave);
    fields.Optional("colorDefaultFrameAvatar", m_colorDefaultFrameAvatar);
    fields.Optional("colorTeammateFrameAvatar", m_colorTeammateFrameAvatar);
    fields.Optional("colorEnemyFrameAvatar", m_colorEnemyFrameAvatar);
}

void SpectatingScreen::OnStart() {
    ScreenBase::OnStart();
    m_btnNext->OnClickEvent.Add(this, [this] { TrySwitchCharacter(/*next=*/true); });
    m_btnPrev->OnClickEvent.Add(this, [this] { TrySwitchCharacter(/*next=*/false); });
    m_btnLeave->OnClickEvent.Add(this, &SpectatingScreen::OnBtnLeave);
}

void SpectatingScreen::OnEnable() {
    ScreenBase::OnEnable();
    IGameMode* mode = RunningMode();
    if (!mode) {
        LogWarning("SpectatingScreen::OnEnable: Game.CoreHandle.GameProcessor.CurrentGameMode == null");
        return;
    }
    const IGameModeTeam* team = mode->TryGetGameModeTeamSettings();
    // A mode without team settings gives null here and puts no team limit on the choice. The flag
    // has to be set before the automatic selection below, because IsEligible reads it.
    m_spectatingToOnlyMyTeam = team && team->spectatingToOnlySelfTeam;
    AutoSelectCharacterForSpectating(/*spectateToKillerOfLocalCharacter=*/true);
    GameplayData& registry = Gameplay();
    registry.OnLeftRoomCharacterHandlerEvent.Add(this, &SpectatingScreen::OnUnSpectatingRemoteCharacter);
    registry.OnDeathCharacterEvent.Add(this, &SpectatingScreen::OnUnSpectatingRemoteCharacter);
    // Reached only when a mode was running, so OnDisable knows whether there are handlers to
    // remove.
    m_subscribed = true;
}

void SpectatingScreen::OnDisable() {
    ScreenBase::OnDisable();
    m_selectedCharacterData = nullptr;
    // The exchange clears the flag even when the core handle is already gone; in that case the
    // registry is not touched.
    if (std::exchange(m_subscribed, false) && Game::HasCoreHandle()) {
        Gameplay().OnLeftRoomCharacterHandlerEvent.RemoveAll(this);
        Gameplay().OnDeathCharacterEvent.RemoveAll(this);
    }
}

void SpectatingScreen::FrameStep() {
    if (!Game::CoreHandle().Has<GamepadSystem>())
        return;
    const GamepadSystem& pads = Game::CoreHandle().GamepadSystem();
    const MenuControllerActions& menu = pads.MenuActionsSet();
    const PlayerControllerActions& player = pads.PlayerActionsSet();
    // The candidate test is part of the condition, so a left release with nobody before the
    // selected character falls through to the checks for right and confirm.
    if ((menu.NavigationLeft.WasReleased() || player.MoveLeft.WasReleased()) && PreviousCandidate())
        m_btnPrev->Click();
    else if ((menu.NavigationRight.WasReleased() || player.MoveRight.WasReleased()) && NextCandidate())
        m_btnNext->Click();
    else if (menu.Confirm.WasReleased())
        m_btnLeave->Click();
}

bool SpectatingScreen::IsEligible(const CharacterData& character) const {
    if (character.isLocalUser || character.isDead || character.isLeftFromActiveMatch || !character.characterHandler)
        return false;
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    // When only teammates may be watched and there is no local character to compare with, nobody
    // is eligible.
    return !m_spectatingToOnlyMyTeam || (local && character.team == local->team);
}

void SpectatingScreen::AutoSelectCharacterForSpectating(bool spectateToKillerOfLocalCharacter) {
    const std::vector<CharacterData*>& registry = Gameplay().CharactersData();
    CharacterData* local = Gameplay().LocalUserCharacterData();
    CharacterData* killer = local ? local->killerCharacterData.Get() : nullptr;
    // The killer comes first only if still alive and still in the registry, since the stored
    // reference alone does not show that the character is in the match. Under the team-only rule
    // this preference is skipped altogether.
    if (spectateToKillerOfLocalCharacter && killer && !killer->isDead && !m_spectatingToOnlyMyTeam &&
        std::ranges::find(registry, killer) != registry.end() && IsEligible(*killer)) {
        SwitchTo(*killer);
        return;
    }
    // Otherwise the first eligible character in registry order is taken, not the one nearest to
    // the previous selection.
    for (CharacterData* character : registry)
        if (character && IsEligible(*character)) {
            SwitchTo(*character);
            return;
        }
    // Nobody is left to watch: the camera goes back to the local character, whose name and avatar
    // are shown. The buttons still need the refresh, since this path does not pass through
    // SwitchTo.
    if (ILocalCamera* camera = LocalCamera())
        camera->ReturnCameraToLocalCharacter();
    if (local)
        UpdateSelectedCharacter(*local);
    UpdateButtons();
}

void SpectatingScreen::SwitchTo(CharacterData& character) {
    // The selection changes whether or not there is a camera to move, so the panel and the step
    // buttons follow m_selectedCharacterData and not the camera.
    if (ILocalCamera* camera = LocalCamera())
        camera->TrySwitchCameraToCharacter(character);
    UpdateSelectedCharacter(character);
    UpdateButtons();
}

void SpectatingScreen::UpdateSelectedCharacter(CharacterData& character) {
    // Must be set before UpdateButtons runs, as both candidate searches start from it.
    m_selectedCharacterData = &character;
    const ICharacterHandler* handler = character.characterHandler.Get();
    // A player's nickname is drawn as typed.
    m_txtNickname->SetPlainText(handler && handler->CharacterData() ? handler->CharacterData()->nickName
                                                                    : character.nickName);
    if (handler)
        m_imgAvatar->SetSprite(handler->Config().icon);
    const IGameMode* mode = RunningMode();
    const CharacterData* local = Gameplay().LocalUserCharacterData();
    Color frame = m_colorDefaultFrameAvatar;
    // Outside team modes the default colour stays. In a team mode the frame is a teammate's only
    // when a local character exists and the teams match; with no local character it takes the
    // enemy colour.
    if (mode && mode->gameModeModificator == EGameModeModificator::Team)
        frame = local && character.team == local->team ? m_colorTeammateFrameAvatar : m_colorEnemyFrameAvatar;
    m_imgFrameAvatar->SetColor(frame);
}

CharacterData* SpectatingScreen::NextCandidate() const {
    const std::vector<CharacterData*>& registry = Gameplay().CharactersData();
    const int selected = Gameplay().GetIndexCharacter(m_selectedCharacterData.Get());
    // The search does not wrap round: with four entries and index 1 selected it tries 2 and 3,
    // then gives null. Null entries in the registry are passed over.
    for (int i = selected + 1; i < std::ssize(registry); ++i)
        if (registry[i] && IsEligible(*registry[i]))
            return registry[i];
    return nullptr;
}

CharacterData* SpectatingScreen::PreviousCandidate() const {
    const std::vector<CharacterData*>& registry = Gameplay().CharactersData();
    const int selected = Gameplay().GetIndexCharacter(m_selectedCharacterData.Get());
    // Walks down to index 0, so the nearest eligible character before the selected one wins.
    for (int i = selected - 1; i >= 0; --i)
        if (registry[i] && IsEligible(*registry[i]))
            return registry[i];
    return nullptr;
}

void SpectatingScreen::UpdateButtons() {
    // A button is shown only while its direction has a candidate, so this has to run after each
    // change of the selection or of who is eligible.
    m_btnNext->Object().SetActive(NextCandidate() != nullptr);
    m_btnPrev->Object().SetActive(PreviousCandidate() != nullptr);
}

void SpectatingScreen::TrySwitchCharacter(bool next) {
    if (CharacterData* candidate = next ? NextCandidate() : PreviousCandidate())
        SwitchTo(*candidate);
}

void SpectatingScreen::OnBtnLeave() {
    Runner().TryForceExitFromCurrentGame(/*isLeaveFromGamePause=*/false, /*isLeaveFromSpectating=*/true);
}

void SpectatingScreen::OnUnSpectatingRemoteCharacter(CharacterData& character) {
    // Losing the watched character forces a new choice, this time without preferring the killer.
    // The loss of another one can only change which steps are possible, so the view stays where it
    // is.
    if (&character == m_selectedCharacterData.Get())
        AutoSelectCharacterForSpectating(/*spectateToKillerOfLocalCharacter=*/false);
    else
        UpdateButtons();
}

} // namespace game
