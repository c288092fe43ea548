#pragma once

#include <map>
#include <unordered_map>

#include "platform/render/internal/gpu_mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"

namespace platform::gl {

/// Merges the plain meshes that stand still into one mesh for each patch of ground and material.
///
/// Nothing is marked as static: a renderer that moves, changes or goes is taken out in that same frame, and comes back
/// once it has rested.
class StaticBatches {
public:
    struct Key {
        int cellX = 0;
        int cellZ = 0;
        const Material* material = nullptr;
        int layer = 0;
        bool castShadows = false;

        auto operator<=>(const Key&) const = default;
    };

    struct Batch {
        /// The members lie in the mesh from the largest to the smallest, so leaving out detail shortens the draw call.
        struct Member {
            Life renderer;
            float radius = 0;
            std::size_t indexEnd = 0;
        };

        std::vector<Member> members;
        std::optional<GpuMesh> mesh;
        Bounds bounds;
        bool isStale = false;

        std::size_t IndexCountDownTo(float radius) const;
    };

    /// Brings the batches up to date, and leaves in `renderers` only those that must be drawn by themselves. Each is
    /// merged in the form that the quality draws, into the quality's squares.
    void Absorb(std::vector<Renderer*>& renderers, const Quality& quality);

    const std::map<Key, Batch>& Batches() const { return m_batches; }

private:
    struct Record {
        Key key;
        Ref<const Mesh> mesh;
        Matrix4 transform;
        std::int64_t lastSeen = 0;
        std::int64_t joinsAt = 0;
        bool isBatched = false;
    };

    bool Track(const MeshRenderer& renderer, const Mesh& mesh, float squareSize);
    void Leave(Life renderer, Record& record);
    void Rebuild(Batch& batch);

    std::unordered_map<Life, Record> m_records;
    std::map<Key, Batch> m_batches;
    std::int64_t m_frame = 0;
};

} // namespace platform::gl
