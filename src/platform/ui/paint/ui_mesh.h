#pragma once

#include "platform/render/draw_list.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// The points whose dot product with `normal`, measured from `point`, is not negative.
struct HalfPlane {
    Vector2 point;
    Vector2 normal;
};

/// The triangles of one graphic, in the local space of its rectangle. Clearing keeps the memory.
class UiMesh {
public:
    /// Triangles that share a texture; the indices count from the run's first vertex.
    struct Run {
        const Texture* texture = nullptr;
        std::span<const DrawVertex> vertices;
        std::span<const std::uint16_t> indices;
    };

    void Clear();
    /// What is added from here on shows this texture; null, as at the start, is plain colour.
    void UseTexture(const Texture* texture);

    /// The index that the next vertex will have.
    int NextIndex() const;
    int AddVertex(Vector2 position, Color color, Vector2 uv = {});
    void AddTriangle(int a, int b, int c);
    /// `uv` has its origin at the texture's top left.
    void AddRect(Rect rect, Color color, Rect uv = {0, 0, 1, 1});
    /// Adds what lies of `source` in both half-planes.
    void AddCut(const UiMesh& source, HalfPlane first, HalfPlane second);

    std::size_t RunCount() const { return m_starts.size(); }
    Run RunAt(std::size_t index) const;

private:
    struct RunStart {
        const Texture* texture = nullptr;
        std::size_t vertex = 0;
        std::size_t index = 0;
    };

    std::vector<DrawVertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
    std::vector<RunStart> m_starts{1};
};

} // namespace platform
