#pragma once

#include "game/character/combat/api/local_camera.h"
#include "game/core/prelude.h"
#include "game/data/api/character_data.h"

namespace game {

/// Whom the local player's camera watches, for one display of the HUD to follow: the display hears the character at
/// once and at each change after, until `Stop`, or until the display or the local player goes.
class CameraWatch {
public:
    /// False while the local player has no camera.
    template <typename Owner>
    bool Follow(Owner& owner, void (Owner::*onChange)(CharacterData*)) {
        ILocalCamera* camera = Begin(owner);
        if (!camera)
            return false;
        camera->SpectatedCharacterData.OnChangedEvent.Add(&owner, onChange);
        (owner.*onChange)(camera->SpectatedCharacterData.Value());
        return true;
    }

    void Stop(const Tracked& owner);

private:
    /// The local player's camera, cleared of the owner's handlers; remembered for `Stop`.
    ILocalCamera* Begin(const Tracked& owner);
    ILocalCamera* Camera() const;

    Ref<CharacterData> m_cameraOwner;
};

} // namespace game
