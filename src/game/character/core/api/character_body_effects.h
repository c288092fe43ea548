#pragma once

#include "game/core/prelude.h"

namespace platform {
class ScreenEffectPreset;
}

namespace game {

class ICharacterHandler;

/// How a character's body looks through death, revive and spawn protection, and the local player's screen effects.
/// The hub owns it and calls it; nothing else does.
class ICharacterBodyEffects {
public:
    virtual void Bind(ICharacterHandler& character) = 0;
    /// Clones the body's materials, once the drop platform's countdown stops or at once where there is none.
    virtual void PrepareMaterial() = 0;
    virtual void StartDeathEffect(bool isInit) = 0;
    virtual void StartSafeSpawnModeEffect(bool isInit) = 0;
    virtual void EnableSkinnedMeshRenderer(bool enable) = 0;
    virtual void RemoveInstancedMaterials() = 0;
    /// On the local user, at its first frame and whenever the graphics settings change.
    virtual void CheckGraphics() = 0;
    virtual void OnChangeInsideBlueArea(bool inside) = 0;
    /// Null switches the screen effect off.
    virtual void SetPostProcessingPresset(const platform::ScreenEffectPreset* preset) = 0;
    /// Ends the running dissolve and protection sequences.
    virtual void StopEffects() = 0;

protected:
    ~ICharacterBodyEffects() = default;
};

} // namespace game
