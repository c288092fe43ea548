#pragma once

#include <memory>

#include "platform/scene/coroutines/task.h"
#include "platform/scene/game_object.h"

namespace platform {

/// A load or an unload under way. Awaiting `task` throws if the scene is missing or malformed.
struct SceneOperation {
    Task<> task;
    std::shared_ptr<const float> progress;

    bool IsDone() const { return task.IsDone(); }
    float Progress() const { return IsDone() ? 1 : *progress; }
};

/// The loaded scenes; loading is always additive. A scene is one root object of the scene's name, and it also takes
/// with it the objects that were made without a parent while it was the active scene.
class Scenes : public Tracked {
public:
    /// Takes the same few frames on every machine.
    SceneOperation Load(std::string name);
    GameObject& LoadNow(std::string_view name);
    /// The scene is still there until the next frame, and then inactive until it has gone, a few frames later.
    SceneOperation Unload(std::string name);

    /// The root of a loaded scene.
    GameObject* Find(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return Find(name) != nullptr; }

    /// The oldest loaded scene is active until another is chosen.
    void SetActive(std::string_view name) { m_active = Find(name); }
    Life ActiveScene() const;

    /// Takes an object out of its scene and its parent, so that no unload destroys it.
    static void KeepAcrossScenes(GameObject& object);

    Event<GameObject&> OnLoadedEvent;

private:
    /// An object to destroy with what is left below it, and how many components that is.
    struct DoomedPart {
        Ref<GameObject> object;
        std::size_t components = 0;
    };

    Task<> LoadOverFrames(std::string name, std::shared_ptr<float> progress);
    Task<> UnloadNextFrame(std::string name);
    static std::size_t SplitForDestruction(GameObject& object, std::vector<DoomedPart>& parts);
    GameObject& Activate(GameObject& heldRoot);

    std::vector<Ref<GameObject>> m_roots;
    Ref<GameObject> m_active;
};

} // namespace platform
