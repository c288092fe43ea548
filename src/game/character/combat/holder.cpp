/*
 * Answers questions that combat components share about a character, such as whether it is watched,
 * aims through a scope or may do damage, and carries out small common actions on its hands.
 * Nothing is stored here: each call reads the current state from the character, the local camera
 * or the game's services.
 */
#include "game/character/combat/holder.h"

#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/combat/api/look_sensitivity.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/connection_controller.h"
#include "game/world/api/building_system_manager.h"
#include "platform/animation/animator.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

constexpr std::string_view k_handBone = "Gun";

bool IsLeavingRoom() {
    const GameCoreHandle& hub = Game::CoreHandle();
    // Without a connection controller the client counts as not leaving.
    return hub.Has<IConnectionController>() && hub.Connection().IsLeavingOrDisconnect();
}

} // namespace

const IdPackerConfig& IdPacker() {
    return *Game::Config().idPackerConfig;
}

const Settings& PlayerSettings() {
    return Game::CoreHandle().Session().Settings;
}

bool HeedsAnimationEvents(ICharacterHandler* character) {
    // Null is allowed and gives false, so listeners may ask before they are bound.
    return character && !character->Stats().IsDead() && Service<Network>().InRoom() && !IsLeavingRoom();
}

bool IsWatched(const ICharacterHandler& character) {
    const ILocalCamera* camera = ILocalCamera::Current();
    const CharacterData* watched = camera ? camera->SpectatedCharacterData.Value() : nullptr;
    // The null check matters: without it, a character with no data would match a camera that
    // watches nobody.
    return watched && watched == character.CharacterData();
}

bool HoldsSniperScope(ICharacterHandler& character) {
    const IWeaponManager& weapons = character.WeaponManager();
    // The firearm test comes first because it guards the dereference of the weapon's config.
    return weapons.CurrentWeaponIsFirearm() && weapons.CurrentWeaponConfig()->aimAsSniperScope;
}

bool IsLookingThroughScope(ICharacterHandler& character) {
    return HoldsSniperScope(character) && character.InputManager().Input().aiming;
}

float LookSensitivity(ICharacterHandler& character) {
    const Settings& settings = PlayerSettings();
    const ICharacterInputManager& input = character.InputManager();
    const bool isGamepad = input.IsGamepadInUse();
    // Without aiming neither the scope nor the sights count, and the weapon need not be asked.
    const bool isAiming = input.Input().aiming;
    // The scope is tested before the sights, since a sniper rifle is a firearm too and would
    // otherwise get the sights' value. Aiming with anything but a firearm falls through to the
    // ordinary camera sensitivity.
    if (isAiming && HoldsSniperScope(character))
        return (isGamepad ? settings.GamepadSniperSensitivity : settings.SniperSensitivity).Value();
    if (isAiming && character.WeaponManager().CurrentWeaponIsFirearm())
        return (isGamepad ? settings.GamepadAimSensitivity : settings.DownSightSensitivity).Value();
    return (isGamepad ? settings.GamepadCameraSensitivity : settings.HipSensitivity).Value();
}

bool MayDamage(const ICharacterHandler& attacker, const ICharacterHandler& victim) {
    const IGameMode* mode = RunningMode();
    // Without a running mode nobody can be damaged, and a character never damages itself by this
    // rule, whatever the mode says about its team.
    return mode && &attacker != &victim && mode->IsAllowedDamage(attacker.Team(), victim.Team());
}

void LeaveBuildingMode(ICharacterHandler& character) {
    // Not every character has a building manager; without one there is no mode to leave.
    if (IBuildingSystemManager* building = character.BuildingSystemManager())
        building->TryEnableBuildingMode(false);
}

void EmptyHands(ICharacterHandler& character) {
    LeaveBuildingMode(character);
    character.InventorySlots().TrySetActiveSlotOfIndex(k_noSlot);
}

void AttachToHand(GameObject& object, ICharacterHandler& character) {
    // The object keeps its local offset, now measured from the hand. If the skin has no such bone,
    // its parent stays unchanged.
    if (GameObject* hand = character.Animator().SkinAnimator().Object().FindChild(k_handBone))
        object.SetParent(hand, Keep::LocalPose);
}

} // namespace game
