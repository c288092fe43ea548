#pragma once

#include "platform/assets/assets.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/services.h"
#include "platform/scene/time.h"

namespace platform {

class Scheduler;

/// The points of a frame at which modules do their work, in order.
enum class Phase {
    Devices,
    Network,
    Pointers,
    /// After the components' fixed steps, so none or several times a frame.
    Physics,
    /// Once a frame, before the frame steps.
    AfterFixedSteps,
    /// After the frame steps and the sequences.
    Tweens,
    Animation,
    /// After the late steps.
    AfterLateSteps,
    /// After deferred destruction.
    Layout,
    Audio,
    Draw,
    Count
};

struct WorldOptions {
    std::uint64_t seed = 1;
    /// Empty for the program's own content.
    std::vector<std::filesystem::path> assetRoots;
};

/// Everything that exists in a run: objects, assets, clocks and services. There is one at a time, and nothing outlives
/// it, so each test can have a fresh one.
class World {
public:
    explicit World(const Clock& clock, WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get() { return *s_current; }
    static bool Exists() { return s_current != nullptr; }

    void RunFrame();
    Event<>& On(Phase phase) { return m_phases[static_cast<std::size_t>(phase)]; }

    /// Losing focus is never a pause; only a platform that suspends programs raises that.
    Event<bool> OnFocusEvent;
    Event<bool> OnPauseEvent;
    Event<> OnQuitEvent;

    /// Asks the program to end after this frame.
    void RequestQuit() { m_isQuitRequested = true; }
    bool IsQuitRequested() const { return m_isQuitRequested; }
    /// Raises `OnQuitEvent`, once. Whoever runs the frames calls it before destroying the world.
    void Quit();
    bool IsQuitting() const { return m_isQuitting; }

    Assets& GetAssets() { return m_assets; }
    Registry& Types() { return m_assets.Types(); }
    Services& GetServices() { return m_services; }
    FrameClock& GetFrameClock() { return m_frameClock; }
    const Clock& GetClock() const { return m_frameClock.Source(); }
    Scheduler& GetScheduler() { return *m_scheduler; }
    Random& Rng() { return m_random; }

    /// Changes whenever any object is activated, deactivated, re-parented or re-ordered.
    std::uint64_t HierarchyVersion() const { return m_hierarchyVersion; }
    /// The objects without a parent, templates' originals aside.
    std::vector<GameObject*> Roots() const;

    /// Searches every object, so it is for setting up and not for every frame.
    template <typename T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        for (GameObject* root : Roots())
            if (root->Counts(inactive))
                std::ranges::copy(root->FindAllInDescendants<T>(inactive), std::back_inserter(all));
        return all;
    }

    template <typename T>
    T* Find(Inactive inactive = Inactive::Skip) const {
        const std::vector<T*> all = FindAll<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }

private:
    friend class Component;
    friend class GameObject;
    friend class Scenes;

    GameObject& Adopt(std::unique_ptr<GameObject> object);
    void Schedule(Component& component);
    /// Takes a component that is being freed out of the steps' lists.
    void Unlist(Component& component);
    void RunStarts();
    template <Component::StepKind kind, void (Component::*step)()>
    void RunSteps();
    void RunPhase(Phase phase);
    void DestroyDoomed();
    void DestroyObjects(std::span<const Ref<GameObject>> objects);
    void Free(GameObject& object);

    static inline World* s_current = nullptr;

    FrameClock m_frameClock;
    Random m_random;
    Assets m_assets;
    Services m_services;
    std::unique_ptr<Scheduler> m_scheduler;
    std::array<Event<>, static_cast<std::size_t>(Phase::Count)> m_phases;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Ref<Component>> m_unstarted;
    /// A freed component takes itself out, so an entry is null or a component that is still there.
    std::array<std::vector<Component*>, Component::StepKindCount> m_stepping;
    std::vector<Component*> m_activationStack;
    std::vector<Ref<GameObject>> m_doomedObjects;
    std::vector<Ref<Component>> m_doomedComponents;
    std::uint64_t m_pass = 0;
    std::uint64_t m_hierarchyVersion = 0;
    bool m_isQuitRequested = false;
    bool m_isQuitting = false;
};

/// The world's one `T`, made on first use. This is where run-long state lives instead of in a static.
template <typename T>
T& Service() {
    return World::Get().GetServices().Get<T>();
}

/// Null unless it has been made or installed.
template <typename T>
T* FindService() {
    return World::Exists() ? World::Get().GetServices().Find<T>() : nullptr;
}

/// Makes the world's one `T` from arguments, ahead of its first use.
template <typename T, typename... Args>
T& InstallService(Args&&... arguments) {
    return World::Get().GetServices().Install<T>(std::forward<Args>(arguments)...);
}

inline Random& Rng() {
    return World::Get().Rng();
}

/// Null when there is none of that name and class.
template <typename T>
const T* LoadAsset(std::string_view name) {
    return World::Get().GetAssets().Load<T>(name);
}

template <typename T>
const T& RequireAsset(std::string_view name) {
    return World::Get().GetAssets().Require<T>(name);
}

} // namespace platform
