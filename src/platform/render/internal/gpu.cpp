/*
 * Holds the OpenGL state and calls that the passes share. Meshes are uploaded on first use and
 * kept by their Life until BeginFrame finds it ended. Uniforms go to the program in use, so a
 * program must be active before SetProperties, which in turn comes before the draw. Draw and
 * DrawScreen also keep the statistics.
 */
#include "platform/render/internal/gpu.h"

namespace platform::gl {

Gpu::Gpu(const Graphics& graphics, std::filesystem::path shaderFolder)
    : graphics(graphics), shaders(std::move(shaderFolder)), textures(graphics.quality) {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Lets a surface drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void Gpu::BeginFrame() {
    statistics = {};
    textures.DropDestroyed();
    std::erase_if(m_meshes, [](const auto& entry) { return entry.first.HasEnded(); });
}

const GpuMesh& Gpu::MeshOf(const Mesh& mesh) {
    // A mesh changed after its first upload keeps its old copy here.
    if (const auto found = m_meshes.find(mesh.GetLife()); found != m_meshes.end())
        return found->second;
    MeshPacker packer;
    packer.Add(mesh);
    packer.SmoothOutlineNormals();
    return m_meshes.emplace(mesh.GetLife(), packer.Upload()).first->second;
}

void Gpu::SetProperties(const Program& program, const Material& material) {
    int nextUnit = int(TextureUnit::FirstOfMaterial);
    for (const auto& [name, location, type] : program.Properties()) {
        const Vector4 value = material.GetVector(name);
        switch (type) {
        case GL_FLOAT: glUniform1fv(location, 1, &value.x); break;
        case GL_FLOAT_VEC2: glUniform2fv(location, 1, &value.x); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, 1, &value.x); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, 1, &value.x); break;
        case GL_SAMPLER_2D: {
            const Texture* own = material.GetTexture(name);
            textures.Bind(own ? own : graphics.globals.GetTexture(name), TextureUnit(nextUnit));
            // Each sampler takes the next unit, so the textures of one material do not displace
            // each other.
            glUniform1i(location, nextUnit++);
        }
        }
    }
}

void Gpu::Draw(const GpuMesh& mesh, std::size_t firstIndex, std::size_t indexCount) {
    mesh.Draw(firstIndex, indexCount);
    ++statistics.drawCalls;
    statistics.triangles += int(indexCount / 3);
}

void Gpu::DrawScreen() {
    glBindVertexArray(m_noVertices);
    // No vertex data is read; the shader has to place the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++statistics.drawCalls;
    ++statistics.triangles;
}

void Gpu::Clear(std::optional<Color> color) {
    // glClear leaves the depth untouched while depth writing is off.
    glDepthMask(true);
    // Premultiplied like everything blended: red 1 at alpha 0.5 is cleared as 0.5.
    if (color)
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void Gpu::SetFlatState(bool blend) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetEnabled(GL_BLEND, blend);
}

} // namespace platform::gl
