#pragma once

namespace platform {

/// Where a character touched something during a move.
struct CollisionFlags {
    bool below = false;
    bool sides = false;
    bool above = false;
};

} // namespace platform
