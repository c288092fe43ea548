#pragma once

namespace platform {

/// Who walks on a navigation mesh, and how finely it is built. Lengths are in metres.
struct NavSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.7f;
    /// A little less than a character can take, so that rounding never sends one against a step that is too high.
    float stepHeight = 0.3f;
    /// In degrees.
    float maxSlope = 45;
    float cellSize = 0.2f;
    float tileSize = 16;
};

} // namespace platform
