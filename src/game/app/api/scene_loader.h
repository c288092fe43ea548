#pragma once

#include "game/app/api/level_settings.h"

namespace game {

/// Loads a level over the lobby and unloads it again, one operation at a time.
class ISceneLoader : public Tracked {
public:
    Event<float> OnAsyncOperationProgressChangeEvent;
    Event<ILevelSettings&> OnLoadingStartEvent;
    Event<ILevelSettings&> OnLoadingCompleteEvent;
    Event<ILevelSettings&> OnUnloadingStartEvent;
    Event<ILevelSettings&> OnUnloadingCompleteEvent;

    virtual bool IsProcessingActive() const = 0;
    /// From the start of an unload until the next load starts.
    virtual bool IsUnloadActive() const = 0;
    virtual ILevelSettings* CurrentLoadedAdditiveScene() const = 0;

    /// Each gives the sequence for the caller to run, or an empty one while another operation is under way.
    virtual Sequence LoadScene(ILevelSettings& level) = 0;
    virtual Sequence UnloadScene(ILevelSettings& level) = 0;
};

} // namespace game
