#pragma once

#include "platform/scene/layers.h"

namespace platform {

enum class Triggers { Hit, Ignore };

/// What a query sees: pass a `LayerMask` alone, or `{mask, Triggers::Ignore}`.
struct QueryFilter {
    LayerMask layers;
    Triggers triggers;

    QueryFilter(LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit)
        : layers(layers), triggers(triggers) {}
};

} // namespace platform
