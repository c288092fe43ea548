#pragma once

#include <span>

#include "platform/model/model.h"
#include "platform/model/pose_reader.h"
#include "platform/render/renderer.h"

namespace platform {

/// Draws a mesh at its object. Opaque ones that stand still are merged into few draw calls by themselves.
class MeshRenderer : public Renderer {
public:
    bool castShadows = true;

    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;

    const Mesh* SharedMesh() const { return m_mesh; }
    /// The mesh must outlive its use here, and must not change once it has been drawn.
    void SetMesh(const Mesh* mesh) { m_mesh = mesh; }
    /// `simplerMesh` where the quality asks for simpler models and there is one: a mesh with the same bones, bounds and
    /// material. It is loaded only once a frame is drawn at such a quality (see `Quality::simplerModels`).
    const Mesh* DrawnMesh(bool simplerModels) const {
        const Mesh* simpler = simplerModels ? m_simplerMesh.Get() : nullptr;
        return simpler ? simpler : m_mesh;
    }

private:
    std::string_view DefaultMaterialName() const override;

    const Mesh* m_mesh = nullptr;
    Deferred<Mesh> m_simplerMesh;
};

/// Draws a mesh bent by bones, which are objects. Where its own object stands does not matter.
class SkinnedMeshRenderer final : public MeshRenderer, public PoseReader {
public:
    static constexpr std::size_t k_maxBones = 64;

    void Describe(Fields& fields) override;
    /// Follows the bones, so it stays right for a ragdoll.
    Bounds WorldBounds() const override;
    bool NeedsPose() const override;

    std::span<const Ref<Transform>> Bones() const { return m_bones; }
    /// From the mesh's space to the world, for the vertices of one bone.
    Matrix4 SkinMatrix(std::size_t bone) const;

private:
    void OnEnable() override;

    const Model* m_model = nullptr;
    int m_skin = 0;
    std::vector<Ref<Transform>> m_bones;
};

} // namespace platform
