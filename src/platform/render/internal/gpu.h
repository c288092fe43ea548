#pragma once

#include "platform/render/display.h"
#include "platform/render/graphics.h"
#include "platform/render/internal/gpu_mesh.h"
#include "platform/render/internal/shader_library.h"
#include "platform/render/internal/texture_cache.h"

namespace platform::gl {

/// What every pass draws with. Blending always takes premultiplied colours, so an alpha of 0 adds light.
class Gpu {
public:
    const Graphics& graphics;
    ShaderLibrary shaders;
    TextureCache textures;
    FrameStatistics statistics;

    Gpu(const Graphics& graphics, std::filesystem::path shaderFolder);

    /// Resets the statistics and frees the copies of what has been destroyed.
    void BeginFrame();

    const GpuMesh& MeshOf(const Mesh& mesh);
    /// Feeds the program in use from a material and the global inputs.
    void SetProperties(const Program& program, const Material& material);
    void Draw(const GpuMesh& mesh, std::size_t firstIndex, std::size_t indexCount);
    /// Covers the viewport, for a program that includes screen.glsl.
    void DrawScreen();

    /// Clears the depth, and the colour if there is one, within the scissor if that is on.
    static void Clear(std::optional<Color> color);
    /// No depth test and no culling.
    static void SetFlatState(bool blend);

private:
    std::unordered_map<Life, GpuMesh> m_meshes;
    VertexArray m_noVertices;
};

} // namespace platform::gl
