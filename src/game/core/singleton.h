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

} // namespace game
