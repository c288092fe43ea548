/*
 * Runs the boosters tab of the collection: its buttons lead to the neighbouring tabs and home, and
 * while it is open the lobby behind it is blurred. `OnCreate` wires the buttons once they are
 * bound through `Describe`, and `OnEnable` and `OnDisable` switch the blur on and off as a pair.
 */
#include "game/ui/collection/boosters_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"
#include "game/ui/framework/api/lobby_background.h"
#include "game/ui/framework/api/show_on_click.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/ui/widgets/control.h"

namespace game {

void BoostersScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnHome", m_btnHome);
    fields.Optional("btnFirearmWeapon", m_btnFirearmWeapon);
    fields.Optional("btnMeleeWeapon", m_btnMeleeWeapon);
    fields.Optional("btnFlyGadget", m_btnFlyGadget);
    fields.Optional("btnEmotions", m_btnEmotions);
    fields.Optional("btnUnlock", m_btnUnlock);
}

void BoostersScreen::OnCreate() {
    ScreenBase::OnCreate();
    // The home button is a required field and is used without a check; the unlock button below is
    // optional and may be null.
    m_btnHome->OnClickEvent.Add(this, &BoostersScreen::Back);
    ShowOnClick<FirearmWeaponScreen>(m_btnFirearmWeapon, this);
    ShowOnClick<MeleeWeaponScreen>(m_btnMeleeWeapon, this);
    ShowOnClick<FlyGadgetScreen>(m_btnFlyGadget, this);
    ShowOnClick<EmotionScreen>(m_btnEmotions, this);
    if (m_btnUnlock)
        m_btnUnlock->OnClickEvent.Add(this, &BoostersScreen::BuyItem);
}

void BoostersScreen::OnEnable() {
    ScreenBase::OnEnable();
    // The look of the other collection screens: the backdrop blurred, and no one on the podium.
    UI().LobbyBackground().EnableBlur(true);
    UI().EnableCharacterPreview(false);
}

void BoostersScreen::OnDisable() {
    ScreenBase::OnDisable();
    // Takes back the blur set in `OnEnable`, so that it does not stay on behind the next screen.
    UI().LobbyBackground().EnableBlur(false);
}

void BoostersScreen::OnHide() {
    ScreenBase::OnHide();
    // Tied to hiding and not to `Back`, so the sound does not depend on which button led away.
    Game::CoreHandle().AudioManager().PlaySound("back_home");
}

void BoostersScreen::Back() {
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
}

void BoostersScreen::OnReturnToThisScreen() {
    UI().Show<BoostersScreen>(/*instantly=*/true);
}

} // namespace game
