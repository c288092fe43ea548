#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/model/mesh.h"
#include "platform/render/internal/gl_object.h"

namespace platform::gl {

/// Where a vertex shader's input lies in a vertex. An attribute's place in its list is its location.
struct Attribute {
    GLint components = 0;
    GLenum type = GL_FLOAT;
    std::size_t offset = 0;
    bool normalized = true;
};

/// Triangles on the graphics card.
class GpuMesh {
public:
    GpuMesh(std::span<const Attribute> attributes, GLsizei vertexSize);

    template <typename Vertex>
    void Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, GLenum usage) {
        UploadBytes(std::as_bytes(vertices), indices, usage);
    }

    void Draw(std::size_t firstIndex, std::size_t indexCount) const;

private:
    void UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage);

    VertexArray m_array;
    Buffer m_vertices;
    Buffer m_indices;
};

/// Gathers meshes in the packed form that assets/shaders/mesh.glsl reads.
class MeshPacker {
public:
    void Add(const Mesh& mesh, const Matrix4& transform = {});
    /// Averages the normals of the vertices that share a position, so that an outline has no gaps at the edges.
    void SmoothOutlineNormals();

    std::size_t IndexCount() const { return m_indices.size(); }
    GpuMesh Upload() const;

private:
    struct Vertex {
        Vector3 position;
        std::array<std::uint8_t, 4> color{};
        Vector2 uv;
        std::array<std::int8_t, 4> normal{};
        std::array<std::int8_t, 4> smoothNormal{};
        std::array<std::uint8_t, 4> joints{};
        std::array<float, 4> weights{};
    };

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

inline bool IsMirrored(const Matrix4& m) {
    return Dot(Cross(m.columns[0].XYZ(), m.columns[1].XYZ()), m.columns[2].XYZ()) < 0;
}

} // namespace platform::gl
