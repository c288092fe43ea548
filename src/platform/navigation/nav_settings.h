#pragma once

namespace platform {

/// Who walks on a navigation mesh, and how finely it is built. Lengths are in metres.
struct NavSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.7f;
    float stepHeight = 0.35f;
    /// In degrees.
    float maxSlope = 45;
    float cellSize = 0.2f;
    float tileSize = 16;
};

} // namespace platform
