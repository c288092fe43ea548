/*
 * Finds the local player's camera and keeps one display's handlers on it free of duplicates,
 * remembering the character so they can be removed later.
 */
#include "game/ui/hud/camera_watch.h"

#include "game/character/core/api/character_handler.h"
#include "game/match/shortcuts.h"

namespace game {

ILocalCamera* CameraWatch::Begin(const Tracked& owner) {
    // The remembered character may differ from today's, so its camera is released before the new
    // one is looked up.
    Stop(owner);
    m_cameraOwner = Gameplay().LocalUserCharacterData();
    ILocalCamera* camera = Camera();
    if (camera)
        camera->SpectatedCharacterData.OnChangedEvent.RemoveAll(&owner);
    else
        m_cameraOwner = nullptr;
    return camera;
}

void CameraWatch::Stop(const Tracked& owner) {
    if (ILocalCamera* camera = Camera())
        camera->SpectatedCharacterData.OnChangedEvent.RemoveAll(&owner);
    m_cameraOwner = nullptr;
}

ILocalCamera* CameraWatch::Camera() const {
    const CharacterData* owner = m_cameraOwner.Get();
    return owner && owner->characterHandler ? owner->characterHandler->LocalCamera() : nullptr;
}

} // namespace game
