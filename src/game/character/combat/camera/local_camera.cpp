/*
 * Moves the local camera between its owner's character and another that the player watches. Bind
 * must run first, because the other methods read SpectatedCharacterData without a null check.
 * While another character is watched, each late update copies the pose of its sync handle.
 */
#include "game/character/combat/camera/local_camera.h"

#include "game/character/combat/holder.h"
#include "game/core/singleton.h"
#include "platform/render/camera.h"

namespace game {

ILocalCamera* ILocalCamera::Current() {
    return Singleton<ILocalCamera>::Get();
}

CharacterData* LocalCamera::CharacterOwnerData() const {
    return m_owner;
}

platform::Camera& LocalCamera::Camera() const {
    return Object().Require<platform::Camera>();
}

void LocalCamera::Bind(CharacterData& owner) {
    Singleton<ILocalCamera>::Get() = this;
    Object().SetLayer(LayerNamed("TransparentFX"));
    m_owner = &owner;
    SpectatedCharacterData.SetValue(&owner);
}

bool LocalCamera::TrySwitchCameraToCharacter(CharacterData& character) {
    if (!character.characterHandler)
        return false;
    // Unsubscribing first keeps a repeated switch to the same character from adding the listener
    // twice.
    if (ICharacterHandler* watched = SpectatedCharacterData.Value()->characterHandler)
        watched->OnLeftRoomEvent.RemoveAll(this);
    character.characterHandler->OnLeftRoomEvent.Add(this, &LocalCamera::OnLeftRoom);
    SpectatedCharacterData.Set(&character);
    return true;
}

void LocalCamera::OnLeftRoom(ICharacterHandler& character) {
    // The subscription outlives a return to the owner, so a character no longer watched may still
    // report here.
    if (IsWatched(character))
        ReturnCameraToLocalCharacter();
}

void LocalCamera::ReturnCameraToLocalCharacter() {
    Object().SetLocalPose({}, {}, Vector3::One());
    SpectatedCharacterData.Set(m_owner);
}

void LocalCamera::OnLateUpdate() {
    const CharacterData* watched = SpectatedCharacterData.Value();
    if (watched == m_owner || !watched->characterHandler) {
        ReturnCameraToLocalCharacter();
        return;
    }
    const Transform& view = watched->characterHandler->CharacterCamera().SyncHandle();
    // Roll is dropped: angles (20, 90, 5) become (20, 90, 0), which keeps the horizon level.
    Object().SetPose(view.Position(), Quaternion::Euler(view.EulerAngles().WithZ(0)));
}

} // namespace game
