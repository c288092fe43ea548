#pragma once

#include "game/core/prelude.h"

namespace game {

/// A component that others can watch going. An override of either step calls this one.
class ComponentExtended : public Component {
public:
    Event<> OnDisableEvent;
    Event<> OnDestroyEvent;

protected:
    void OnDisable() override { OnDisableEvent(); }
    void OnDestroy() override { OnDestroyEvent(); }
};

using FloatEvent = Event<float>;

} // namespace game
