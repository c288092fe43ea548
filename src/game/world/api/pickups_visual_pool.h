#pragma once

#include "game/core/singleton.h"

namespace game {

/// The level's store of the models that pickups show.
class IPickupsVisualPool {
public:
    /// Null in a level without one.
    static Ref<IPickupsVisualPool>& Instance() { return Singleton<IPickupsVisualPool>::Get(); }

    virtual ~IPickupsVisualPool() = default;

    virtual void InitPools() = 0;
    /// For every weapon skin that the match's characters carry.
    virtual void PrecacheWeaponsPools() = 0;
    /// The model of each pool, for the graphics warm-up.
    virtual std::vector<const GameObject*> Visuals() const = 0;
};

} // namespace game
