#pragma once

#include "game/core/prelude.h"

namespace game {

/// A pop-up target of the range.
class ITargetTraining {
public:
    /// Only while it stands.
    Event<ITargetTraining&> OnHitEvent;

    virtual ~ITargetTraining() = default;

    virtual Sequence GotoHitState() = 0;
    virtual Sequence GotoIdleState() = 0;
    virtual void ForceSetHitState() = 0;
    virtual void ForceSetIdleState() = 0;
};

} // namespace game
