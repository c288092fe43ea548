#pragma once

#include "game/core/prelude.h"

namespace game {

/// Holds a class's one registered instance for the world:
///     static Ref<SFXManager>& Instance() { return Singleton<SFXManager>::Get(); }
template <typename T>
struct Singleton {
    static Ref<T>& Get() { return Service<Singleton>().instance; }

    Ref<T> instance;
};

/// Registers a component as its class's instance. If there is one already, the newcomer's object is destroyed instead.
template <typename T>
bool ClaimSingleton(T& component) {
    Ref<T>& instance = Singleton<T>::Get();
    if (instance)
        component.Object().Destroy();
    else
        instance = &component;
    return instance == &component;
}

} // namespace game
