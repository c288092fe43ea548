/*
 * Packs meshes into one vertex layout and puts them on the graphics card. MeshPacker gathers any
 * number of meshes with Add, may then smooth the outline normals over all of them, and Upload
 * hands the result to a GpuMesh. The attribute list in Upload must match both the Vertex struct
 * and the locations the shader reads.
 */
#include "platform/render/internal/gpu_mesh.h"

#include <map>

namespace platform::gl {
namespace {

std::array<std::uint8_t, 4> Pack(Color color) {
    // Clamped so that bright colours do not wrap around, then rounded to the nearest step: 0.5
    // becomes 128.
    const auto byte = [](float channel) { return std::uint8_t(TruncateToInt(Clamp01(channel) * 255 + 0.5f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

std::array<std::int8_t, 4> Pack(Vector3 direction) {
    const float length = direction.Length();
    // A direction without length becomes up instead of dividing by zero. (0.6, 0.8, 0) is stored
    // as 76, 102, 0.
    const Vector3 scaled = (length > 0 ? direction / length : Vector3::Up()) * 127;
    return {std::int8_t(RoundToInt(scaled.x)), std::int8_t(RoundToInt(scaled.y)), std::int8_t(RoundToInt(scaled.z))};
}

/// Keeps normals upright on their faces under any scale; their length is lost.
Matrix4 NormalMatrix(Matrix4 transform) {
    // Dividing each axis by its squared length inverts its scale: an axis of length 2 becomes 0.5
    // long. The lower limit keeps an axis scaled to 0 from dividing by zero.
    for (Vector4& axis : std::span(transform.columns).first(3))
        axis = axis * (1 / std::max(axis.XYZ().SqrLength(), Square(k_minVectorLength)));
    return transform;
}

} // namespace

GpuMesh::GpuMesh(std::span<const Attribute> attributes, GLsizei vertexSize) {
    glBindVertexArray(m_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    // The vertex array remembers this binding, so UploadBytes and Draw need to bind only the array
    // to reach the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    for (GLuint location = 0; const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.components, attribute.type, attribute.normalized, vertexSize,
                              reinterpret_cast<const void*>(attribute.offset));
    }
}

void GpuMesh::UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage) {
    glBindVertexArray(m_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
}

void GpuMesh::Draw(std::size_t firstIndex, std::size_t indexCount) const {
    glBindVertexArray(m_array);
    // The offset is in bytes: index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

void MeshPacker::Add(const Mesh& mesh, const Matrix4& transform) {
    // Indices count from the start of their own mesh, so they are shifted: after a mesh of 24
    // vertices, index 0 becomes 24.
    const auto firstVertex = std::uint32_t(m_vertices.size());
    const Matrix4 normalMatrix = NormalMatrix(transform);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Vertex& vertex = m_vertices.emplace_back();
        vertex.position = transform.TransformPoint(mesh.positions[i]);
        vertex.normal = Pack(normalMatrix.TransformVector(mesh.normals[i]));
        vertex.color = Pack(mesh.colors.empty() ? Color::White() : mesh.colors[i]);
        vertex.uv = mesh.uvs.empty() ? Vector2() : mesh.uvs[i];
        if (mesh.IsSkinned()) {
            vertex.joints = mesh.joints[i];
            vertex.weights = mesh.weights[i];
        }
    }

    const auto firstIndex = std::ssize(m_indices);
    for (const std::uint32_t index : mesh.indices)
        m_indices.push_back(firstVertex + index);
    // Mirroring turns triangles inside out. Reversing the new indices turns them back, as 0, 1, 2
    // becomes 2, 1, 0; meshes added earlier are not touched.
    if (IsMirrored(transform))
        std::reverse(m_indices.begin() + firstIndex, m_indices.end());
}

// Call it after the last Add, since vertices added later keep a zero smooth normal. Positions must
// be exactly equal to be joined.
void MeshPacker::SmoothOutlineNormals() {
    const auto keyOf = [](const Vertex& v) { return std::array{v.position.x, v.position.y, v.position.z}; };
    std::map<std::array<float, 3>, Vector3> sums;
    for (const Vertex& vertex : m_vertices)
        sums[keyOf(vertex)] += {float(vertex.normal[0]), float(vertex.normal[1]), float(vertex.normal[2])};
    // Pack normalises, so the sum serves as the average. Normals that cancel out become up.
    for (Vertex& vertex : m_vertices)
        vertex.smoothNormal = Pack(sums[keyOf(vertex)]);
}

GpuMesh MeshPacker::Upload() const {
    // Joints are not normalised because they are indices: 3 must arrive as 3, not as 3/255.
    static constexpr Attribute k_attributes[] = {
        {3, GL_FLOAT, offsetof(Vertex, position)},    {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
        {2, GL_FLOAT, offsetof(Vertex, uv)},          {4, GL_BYTE, offsetof(Vertex, normal)},
        {4, GL_BYTE, offsetof(Vertex, smoothNormal)}, {4, GL_UNSIGNED_BYTE, offsetof(Vertex, joints), false},
        {4, GL_FLOAT, offsetof(Vertex, weights)}};
    GpuMesh mesh(k_attributes, sizeof(Vertex));
    mesh.Upload<Vertex>(m_vertices, m_indices, GL_STATIC_DRAW);
    return mesh;
}

} // namespace platform::gl
