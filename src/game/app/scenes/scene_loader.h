/*
 * Lets one scene load or unload run at a time and remembers the level that is loaded.
 */
#pragma once

#include "game/app/api/scene_loader.h"
#include "platform/scene/scenes.h"

namespace game {

class SceneLoader final : public ISceneLoader {
public:
    bool IsProcessingActive() const override { return m_isProcessing; }
    bool IsUnloadActive() const override { return m_isUnloadActive; }
    ILevelSettings* CurrentLoadedAdditiveScene() const override { return m_currentLevel; }

    // The claim is made in this call, not when the sequence runs; a busy loader gives an empty
    // Sequence.
    Sequence LoadScene(ILevelSettings& level) override { return TryBegin() ? Load(&level) : Sequence(); }
    Sequence UnloadScene(ILevelSettings& level) override { return TryBegin() ? Unload(&level) : Sequence(); }

private:
    bool TryBegin();
    Sequence Load(ILevelSettings* level);
    Sequence Unload(ILevelSettings* level);
    Sequence Follow(SceneOperation operation);

    ILevelSettings* m_currentLevel = nullptr;
    bool m_isProcessing = false;
    // Stays true after an unload until the next load begins.
    bool m_isUnloadActive = false;
};

} // namespace game
