/*
 * Loads and unloads level scenes as coroutines, one at a time, and reports progress through
 * events. TryBegin claims the loader through m_isProcessing, Load or Unload starts the scene
 * operation, and Follow polls it each frame until it is done. The claim is given back by Load or
 * Unload, not by Follow.
 */
#include "game/app/scenes/scene_loader.h"

#include "game/app/api/game.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/data/api/gameplay_data.h"

namespace game {

bool SceneLoader::TryBegin() {
    if (!std::exchange(m_isProcessing, true))
        return true;
    LogWarning("the scene loader is processing another operation");
    return false;
}

Sequence SceneLoader::Load(ILevelSettings* level) {
    m_isUnloadActive = false;
    const SceneOperation operation = Service<Scenes>().Load(level->sceneName);
    OnLoadingStartEvent(*level);
    co_await Follow(operation);
    // Given up before Result(), so an operation whose Result() throws does not leave the loader
    // claimed.
    m_isProcessing = false;
    operation.task.Result();

    OnAsyncOperationProgressChangeEvent(1);
    Service<Scenes>().SetActive(level->sceneName);
    m_currentLevel = level;
    OnLoadingCompleteEvent(*level);
}

Sequence SceneLoader::Unload(ILevelSettings* level) {
    m_isUnloadActive = true;
    const SceneOperation operation = Service<Scenes>().Unload(level->sceneName);
    Game::CoreHandle().GameplayData().ClearOfGameModeRefsAndGameplayData();
    OnUnloadingStartEvent(*level);
    co_await Follow(operation);
    Game::CoreHandle().PooledBuffers().ClearBuffers();

    OnAsyncOperationProgressChangeEvent(1);
    m_currentLevel = nullptr;
    Service<Scenes>().SetActive(Game::Config().lobbyScene);
    OnUnloadingCompleteEvent(*level);
    m_isProcessing = false;
}

Sequence SceneLoader::Follow(SceneOperation operation) {
    constexpr float firstProgress = 0.1f;
    OnAsyncOperationProgressChangeEvent(firstProgress);
    // A progress of 0.04 is reported as 0.1, and 0.6 as it is; the final 1 comes from the caller.
    for (; !operation.IsDone(); co_await NextFrame())
        OnAsyncOperationProgressChangeEvent(std::max(operation.Progress(), firstProgress));
}

} // namespace game
