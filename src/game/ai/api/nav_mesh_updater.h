#pragma once

#include "game/core/singleton.h"

namespace game {

/// The level's rebuilder of the walkable surface, as the things that change the level's shape see it. Whatever builds,
/// breaks or removes something a bot could walk on or bump into asks it for a rebuild; the bots' path followers and
/// reachability checks listen for the rebuilt surface.
class INavMeshUpdater {
public:
    /// Null in a level without one.
    static Ref<INavMeshUpdater>& Instance() { return Singleton<INavMeshUpdater>::Get(); }
    static bool ExistsInstance() { return Instance(); }

    /// Asks for a rebuild; several requests close together give one. Nothing without an updater.
    static void RequireUpdateSurface() {
        if (Instance())
            Instance()->RequestUpdate();
    }

    /// Raised on every listener once a rebuilt surface is in use. Nothing without an updater.
    template <typename Owner, typename Class, typename Signature>
    static void AddListenerToNavMeshUpdEvent(Owner* owner, Signature Class::* handler) {
        if (Instance())
            Instance()->SurfaceChangedEvent().Add(owner, handler);
    }
    template <typename Owner, typename Class, typename Signature>
    static void RemoveListenerFromNavMeshUpdEvent(Owner* owner, Signature Class::* handler) {
        if (Instance())
            Instance()->SurfaceChangedEvent().Remove(owner, handler);
    }

    virtual void RequestUpdate() = 0;
    virtual Event<>& SurfaceChangedEvent() = 0;

protected:
    ~INavMeshUpdater() = default;
};

} // namespace game
