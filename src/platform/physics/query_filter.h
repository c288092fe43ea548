#pragma once

#include "platform/scene/layers.h"

namespace platform {

class CharacterController;

enum class Triggers { Hit, Ignore };

/// What a query sees: pass a `LayerMask` alone, or `{mask, Triggers::Ignore}`.
struct QueryFilter {
    LayerMask layers;
    Triggers triggers;
    /// A character whose surroundings the query is about, asked on the main thread. The triangles of still meshes that
    /// its controller keeps around it answer for those meshes where they hold the query, so that their trees need no
    /// search; the answer is the same.
    const CharacterController* near;
    /// Whether an overlap leaves out `near`'s own controller, which its character's queries around itself would
    /// mostly find.
    bool besidesNear = false;

    QueryFilter(LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit,
                const CharacterController* near = nullptr)
        : layers(layers), triggers(triggers), near(near) {}
};

} // namespace platform
