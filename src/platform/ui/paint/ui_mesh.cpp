/*
 * Collects vertices and 16-bit indices in runs that each use one texture, and can copy another
 * mesh while cutting it along two lines. UseTexture decides whether a new run begins. Indices
 * count from the first vertex of their run, so what AddVertex returns is good only within that
 * run. RunAt gives out views into the shared vectors, which last until more is added.
 */
#include "platform/ui/paint/ui_mesh.h"

#include <array>

namespace platform {
namespace {

/// A long text goes on in a new run well before its indices leave 16 bits.
constexpr int k_longestRun = 60000;

/// A triangle after up to two cuts.
struct Polygon {
    // Each cut of a convex shape adds at most one corner, so a triangle ends with five at most.
    std::array<DrawVertex, 6> corners;
    int count = 0;
};

DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
}

Polygon Cut(const Polygon& polygon, HalfPlane plane) {
    Polygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        const DrawVertex& from = polygon.corners[i];
        const DrawVertex& to = polygon.corners[(i + 1) % polygon.count];
        const float fromDepth = Dot(from.position - plane.point, plane.normal);
        const float toDepth = Dot(to.position - plane.point, plane.normal);
        if (fromDepth >= 0)
            kept.corners[kept.count++] = from;
        // The edge crosses the line: depths of 3 and -1 meet it at 3 / 4 of the way. As just one
        // of them is negative, the divisor cannot be 0.
        if ((fromDepth >= 0) != (toDepth >= 0))
            kept.corners[kept.count++] = Between(from, to, fromDepth / (fromDepth - toDepth));
    }
    return kept;
}

// Four corners give the triangles 0 1 2 and 0 2 3, which works because a cut triangle stays
// convex. A polygon that was cut away entirely adds nothing.
void AddFan(UiMesh& mesh, const Polygon& polygon) {
    const int first = mesh.NextIndex();
    for (int i = 0; i < polygon.count; ++i) {
        mesh.AddVertex(polygon.corners[i].position, polygon.corners[i].color, polygon.corners[i].uv);
        if (i >= 2)
            mesh.AddTriangle(first, first + i - 1, first + i);
    }
}

} // namespace

void UiMesh::Clear() {
    m_vertices.clear();
    m_indices.clear();
    // One start always remains, because the other methods read the last one.
    m_starts.assign(1, {});
}

void UiMesh::UseTexture(const Texture* texture) {
    // A run without vertices just takes the new texture, so no empty run is left behind.
    if (NextIndex() == 0)
        m_starts.back().texture = texture;
    else if (texture != m_starts.back().texture || NextIndex() > k_longestRun)
        m_starts.push_back({texture, m_vertices.size(), m_indices.size()});
}

int UiMesh::NextIndex() const {
    return int(m_vertices.size() - m_starts.back().vertex);
}

int UiMesh::AddVertex(Vector2 position, Color color, Vector2 uv) {
    m_vertices.push_back({position, uv, color});
    return NextIndex() - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) {
    m_indices.insert(m_indices.end(), {std::uint16_t(a), std::uint16_t(b), std::uint16_t(c)});
}

void UiMesh::AddRect(Rect rect, Color color, Rect uv) {
    // Positions go up while `uv` goes down, so the lower corners take the larger v.
    const int first = AddVertex({rect.x, rect.y}, color, {uv.x, uv.y + uv.height});
    AddVertex({rect.x, rect.y + rect.height}, color, {uv.x, uv.y});
    AddVertex({rect.x + rect.width, rect.y + rect.height}, color, {uv.x + uv.width, uv.y});
    AddVertex({rect.x + rect.width, rect.y}, color, {uv.x + uv.width, uv.y + uv.height});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

// The source must be another mesh: growing this one could move the vertices that are being read.
void UiMesh::AddCut(const UiMesh& source, HalfPlane first, HalfPlane second) {
    for (std::size_t runIndex = 0; runIndex < source.RunCount(); ++runIndex) {
        const auto [texture, vertices, indices] = source.RunAt(runIndex);
        UseTexture(texture);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Polygon triangle{{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]}, 3};
            AddFan(*this, Cut(Cut(triangle, first), second));
        }
    }
}

UiMesh::Run UiMesh::RunAt(std::size_t index) const {
    const RunStart& start = m_starts[index];
    // The last run has no successor, so it ends where the vectors end.
    const RunStart end =
        index + 1 < m_starts.size() ? m_starts[index + 1] : RunStart{nullptr, m_vertices.size(), m_indices.size()};
    return {start.texture, std::span(m_vertices).subspan(start.vertex, end.vertex - start.vertex),
            std::span(m_indices).subspan(start.index, end.index - start.index)};
}

} // namespace platform
