#pragma once

#include "platform/assets/assets.h"

namespace platform {

/// The template source `model:`. Each node of the model becomes a child object, with a renderer for its mesh and with
/// its extras laid over it as template keys; a `material` among them goes to the renderer.
Node ExpandModel(const Node& name, Assets& assets);

} // namespace platform
