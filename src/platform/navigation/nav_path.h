#pragma once

#include <array>
#include <span>

#include "platform/math/vector.h"

namespace platform {

enum class PathStatus {
    Complete,
    /// The path ends as near to the destination as the mesh allows.
    Partial,
    /// The start or the destination is off the mesh.
    Invalid
};

/// The corners of a path, of which the first is the start. Reusing one allocates nothing.
class NavPath {
public:
    static constexpr std::size_t k_maxCorners = 100;

    PathStatus Status() const { return m_status; }
    bool IsComplete() const { return m_status == PathStatus::Complete; }
    /// Of a longer path, the first `k_maxCorners`.
    std::span<const Vector3> Corners() const { return {m_corners.data(), m_cornerCount}; }

    void Clear() {
        m_cornerCount = 0;
        m_status = PathStatus::Invalid;
    }

private:
    friend class TiledMesh;

    std::array<Vector3, k_maxCorners> m_corners;
    std::size_t m_cornerCount = 0;
    PathStatus m_status = PathStatus::Invalid;
};

} // namespace platform
