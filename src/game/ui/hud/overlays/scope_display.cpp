/*
 * Shows the sniper scope, the blocked-barrel marker and the auto-fire acquisition ring, and hides
 * them unless the local player watches their own living character. Once the game launches,
 * ScopeDisplay listens to two sources: the local character's weapons drive the marker and the
 * ring, while the spectated character's aim and weapon drive the scope and, inversely, the
 * crosshair. LateStep then keeps the visible indicators up to date from frame to frame. A separate
 * component fades its canvas group out while the respawn screen is in weapons mode, and another
 * declares a set of time buttons.
 */
#include "game/ui/hud/overlays/scope_display.h"

#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/crosshair/dynamic_crosshair_display.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"

namespace game {
namespace {

// The handle is checked first, since CoreHandle() is asked for the game processor only when there
// is one. OnEnable and OnDisable both rely on this before they touch Runner().
bool HasMatch() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>();
}

} // namespace

void ScopeDisplay::Describe(Fields& fields) {
    fields.Required("cg", m_cg);
    fields.Required("imgSniperScope", m_imgSniperScope);
    // May be left unset, because Crosshair() looks it up on the HUD screen when it is first
    // needed.
    fields.Optional("dynamicCrosshair", m_dynamicCrosshair);
    fields.Required("weaponBarrelOverlappedIndicator", m_weaponBarrelOverlappedIndicator);
    fields.Required("pbWeaponAutoFireTargetAcquisition", m_pbWeaponAutoFireTargetAcquisition);
}

void ScopeDisplay::OnCreate() {
    m_obstacleIndicatorTransform = m_weaponBarrelOverlappedIndicator.Get();
}

// Tells only whether the scope picture is switched on. It can be true while the whole group is
// faded to zero, which is what IsVisible looks at.
bool ScopeDisplay::IsScopeShown() const {
    return m_imgSniperScope->Object().IsActiveSelf();
}

bool ScopeDisplay::IsVisible() const {
    return m_cg->Alpha() > 0 && Object().IsActiveInHierarchy();
}

DynamicCrosshairDisplay* ScopeDisplay::Crosshair() {
    // The crosshair lies on the HUD screen, which the lobby holds; the scope comes with the level.
    if (!m_dynamicCrosshair && Game::HasCoreHandle() && Game::CoreHandle().HasUI()) {
        // The search includes inactive objects, so a hidden crosshair is found too. A hit is
        // stored and later calls skip the search; a miss returns null and is tried again on the
        // next call.
        if (UI().Get<IHUDScreen>())
            m_dynamicCrosshair =
                UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<DynamicCrosshairDisplay>(Inactive::Include);
    }
    return m_dynamicCrosshair.Get();
}

// Null until OnGameLaunched has stored a local character, and again once OnDisable has cleared it,
// so callers must check.
IWeaponManager* ScopeDisplay::LocalWeapons() const {
    const CharacterData* local = m_localCharacterData.Get();
    return local && local->characterHandler ? &local->characterHandler->WeaponManager() : nullptr;
}

void ScopeDisplay::OnEnable() {
    // All three are hidden before the match check, so nothing left visible in the layout shows
    // outside a match.
    m_weaponBarrelOverlappedIndicator->SetActive(false);
    m_imgSniperScope->Object().SetActive(false);
    m_pbWeaponAutoFireTargetAcquisition->Object().SetActive(false);
    if (!HasMatch())
        return;
    Runner().WhenGameLaunched(this, &ScopeDisplay::OnGameLaunched);
}

void ScopeDisplay::OnGameLaunched() {
    CharacterData* local = Gameplay().LocalUserCharacterData();
    if (!local || !local->characterHandler)
        return;
    m_localCharacterData = local;
    ICharacterHandler& character = *local->characterHandler;
    if (ILocalCamera* camera = character.LocalCamera()) {
        m_localUserCharCam = &camera->Camera();
        // Removing before adding keeps one handler per event even if the launch handler runs again
        // without OnDisable in between.
        camera->SpectatedCharacterData.OnChangedEvent.RemoveAll(this);
        camera->SpectatedCharacterData.OnChangedEvent.Add(this, &ScopeDisplay::OnChangeSpectatedCharacter);
    }
    IWeaponManager& weapons = character.WeaponManager();
    weapons.IsCurrentWeaponBarrelOverlapped.OnChangedEvent.RemoveAll(this);
    weapons.CurrentWeaponAutoFireState.OnChangedEvent.RemoveAll(this);
    weapons.IsCurrentWeaponBarrelOverlapped.OnChangedEvent.Add(
        this, [this](const bool& blocked) { m_weaponBarrelOverlappedIndicator->SetActive(blocked); });
    weapons.CurrentWeaponAutoFireState.OnChangedEvent.Add(this, [this](const AutoFireState& state) {
        m_pbWeaponAutoFireTargetAcquisition->Object().SetActive(state == AutoFireState::TargetAcquisition);
    });
    // The events report changes only, so a barrel already blocked or an acquisition already
    // running at launch is picked up from the current values.
    m_weaponBarrelOverlappedIndicator->SetActive(weapons.IsCurrentWeaponBarrelOverlapped.Value());
    m_pbWeaponAutoFireTargetAcquisition->Object().SetActive(weapons.CurrentWeaponAutoFireState.Value() ==
                                                            AutoFireState::TargetAcquisition);
    // Comes last, as it draws the scope for whoever the camera already shows and sets the alpha of
    // the whole group.
    if (ILocalCamera* camera = character.LocalCamera())
        OnChangeSpectatedCharacter(camera->SpectatedCharacterData.Value());
}

// The previous character is released while the reference still points to it. The new reference
// must then be in place before OnAimPoseChange is called, which reads the character from the field
// and not from an argument.
void ScopeDisplay::OnChangeSpectatedCharacter(CharacterData* character) {
    UnsubscribeFromSpectated();
    m_spectatedCharacterData = character;
    if (character && character->characterHandler) {
        ICharacterHandler& handler = *character->characterHandler;
        handler.Aiming().OnAimPoseChangeEvent.Add(this, &ScopeDisplay::OnAimPoseChange);
        handler.WeaponManager().OnChangeCurrentWeaponEvent.Add(
            this, [this](CharacterData*, const WeaponConfig* weapon) { OnChangeCurrentWeapon(weapon); });
        OnAimPoseChange(handler.Aiming().CurrentAimPose());
        OnChangeCurrentWeapon(handler.WeaponManager().CurrentWeaponConfig());
    }
    // Nothing of it shows while someone else is watched, or after death.
    const bool ownAndAlive = character && character->isLocalUser && !character->isDead;
    m_cg->SetAlpha(ownAndAlive ? 1.0f : 0.0f);
}

void ScopeDisplay::UnsubscribeFromSpectated() {
    CharacterData* previous = m_spectatedCharacterData.Get();
    if (!previous || !previous->characterHandler)
        return;
    previous->characterHandler->Aiming().OnAimPoseChangeEvent.RemoveAll(this);
    previous->characterHandler->WeaponManager().OnChangeCurrentWeaponEvent.RemoveAll(this);
}

// The scope needs a local actor that is not a bot, a weapon with aimAsSniperScope and the Targeted
// pose. The crosshair is the exact opposite: with such a weapon, Targeted gives scope on and
// crosshair off, and any other pose gives scope off and crosshair on. With no character the scope
// goes off and the crosshair comes back.
void ScopeDisplay::OnAimPoseChange(AimPose pose) {
    const CharacterData* shown = m_spectatedCharacterData.Get();
    ICharacterHandler* handler = shown ? shown->characterHandler.Get() : nullptr;
    bool scoped = false;
    if (handler && handler->IsLocalActor() && !shown->isSpawnedAsBot) {
        const WeaponConfig* weapon = handler->WeaponManager().CurrentWeaponConfig();
        scoped = weapon && weapon->aimAsSniperScope && pose == AimPose::Targeted;
    }
    m_imgSniperScope->Object().SetActive(scoped);
    if (DynamicCrosshairDisplay* crosshair = Crosshair())
        crosshair->Show(!scoped);
}

// Only swaps the picture; whether it shows is left to OnAimPoseChange. A weapon without a scope
// sprite leaves the previous one in place.
void ScopeDisplay::OnChangeCurrentWeapon(const WeaponConfig* weapon) {
    if (weapon && weapon->aimAsSniperScope && weapon->sniperScopeSprite)
        m_imgSniperScope->SetSprite(weapon->sniperScopeSprite);
}

// Does nothing until the launch handler has found a camera, and stops again when OnDisable clears
// it. Work is done only for indicators that are switched on.
void ScopeDisplay::LateStep() {
    const Camera* camera = m_localUserCharCam.Get();
    IWeaponManager* weapons = camera ? LocalWeapons() : nullptr;
    if (!weapons)
        return;
    if (m_weaponBarrelOverlappedIndicator->IsActiveSelf()) {
        // The marker sits on the screen over the point in the world that blocks the barrel. Only x
        // and y are taken from the projection, and z is set to 0.
        const Vector3 point = camera->WorldToScreenPoint(weapons->CurrentWeaponBarrelObstaclePos());
        m_obstacleIndicatorTransform->SetPosition({point.x, point.y, 0});
    }
    if (m_pbWeaponAutoFireTargetAcquisition->Object().IsActiveSelf())
        m_pbWeaponAutoFireTargetAcquisition->SetFillAmount(weapons->CurrentWeaponAutoFireAcquisitionProgress());
}

void ScopeDisplay::OnDisable() {
    m_localUserCharCam = nullptr;
    if (HasMatch())
        Runner().OnGameLaunchedEvent.RemoveAll(this);
    // The handlers hang on the local character's camera and weapons and on the spectated
    // character, so both references are cleared only after everything is removed through them.
    if (CharacterData* local = m_localCharacterData.Get(); local && local->characterHandler) {
        if (ILocalCamera* camera = local->characterHandler->LocalCamera())
            camera->SpectatedCharacterData.OnChangedEvent.RemoveAll(this);
        IWeaponManager& weapons = local->characterHandler->WeaponManager();
        weapons.IsCurrentWeaponBarrelOverlapped.OnChangedEvent.RemoveAll(this);
        weapons.CurrentWeaponAutoFireState.OnChangedEvent.RemoveAll(this);
    }
    UnsubscribeFromSpectated();
    m_spectatedCharacterData = nullptr;
    m_localCharacterData = nullptr;
}

void UIHidderInRespawn::Describe(Fields& fields) {
    fields.Required("cg", m_cg);
}

// Recorded before OnWeaponsMode first writes to the group, since afterwards the authored setting
// could no longer be read back from it.
void UIHidderInRespawn::OnCreate() {
    m_initialInteractable = m_cg->IsInteractable();
}

void UIHidderInRespawn::OnEnable() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().HasUI())
        return;
    // Without a respawn screen the group keeps its authored look. Otherwise the current mode is
    // applied at once, as the event would only tell of the next change.
    if (IRespawnScreen* respawn = UI().Get<IRespawnScreen>()) {
        WhileEnabled(respawn->InWeaponsMode.OnChangedEvent, [this](const bool& open) { OnWeaponsMode(open); });
        OnWeaponsMode(respawn->InWeaponsMode.Value());
    }
}

void UIHidderInRespawn::OnDisable() {
    if (!Game::HasCoreHandle() || !Game::CoreHandle().HasUI())
        return;
}

// For a group authored as interactable, opening gives alpha 0 and no input, and closing gives
// alpha 1 and input again. One authored as locked comes back visible but still without input.
void UIHidderInRespawn::OnWeaponsMode(bool open) {
    m_cg->SetAlpha(open ? 0.0f : 1.0f);
    // Controls authored as locked stay locked.
    m_cg->SetInteractable(!open && m_initialInteractable);
}

void TimeShiftDisplay::Describe(Fields& fields) {
    fields.Optional("btnAddDay", m_btnAddDay);
    fields.Optional("btnAddHour", m_btnAddHour);
    fields.Optional("btnAddMinute", m_btnAddMinute);
    fields.Optional("btnReset", m_btnReset);
}

} // namespace game
