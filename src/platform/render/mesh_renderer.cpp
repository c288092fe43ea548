/*
 * Works out the world box of plain and skinned meshes, and reads and checks what they are made of.
 * A plain mesh carries its bounds through the matrix of its object, while a skinned one builds a
 * box from where its bones stand. Enabling a skinned renderer marks it drawn, and from then on it
 * asks for a pose only while it keeps being drawn.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/display.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

/// How far flesh and gear may reach beyond the joints, as a share of the mesh's radius.
constexpr float k_reachBeyondBones = 0.5f;

} // namespace

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Optional("mesh", m_mesh);
    fields.Optional("simplerMesh", m_simplerMesh);
    fields.Optional("castShadows", castShadows);
}

Bounds MeshRenderer::WorldBounds() const {
    return (m_mesh ? m_mesh->bounds : Bounds()).Transformed(Object().LocalToWorld());
}

std::string_view MeshRenderer::DefaultMaterialName() const {
    return m_mesh && !m_mesh->material.empty() ? std::string_view(m_mesh->material) : Material::k_defaultName;
}

void SkinnedMeshRenderer::Describe(Fields& fields) {
    MeshRenderer::Describe(fields);
    fields.Required("model", m_model);
    fields.Optional("skin", m_skin);
    fields.Required("bones", m_bones);
    // Outside reading, m_model may still be null, and the checks below go through it.
    if (!fields.IsReading())
        return;
    fields.Check(m_bones.size() <= k_maxBones, "a skin has at most 64 bones");
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    // It has to come first, as the second half indexes `skins` with it.
    fields.Check(std::size_t(m_skin) < m_model->skins.size() && m_bones.size() == m_model->skins[m_skin].joints.size(),
                 "the bones do not match the skin of the model");
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!SharedMesh() || m_bones.empty())
        return MeshRenderer::WorldBounds();

    const Bounds aroundRoot = SharedMesh()->bounds.Transformed(SkinMatrix(0));
    Bounds bounds{aroundRoot.center};
    for (const Transform* bone : m_bones)
        if (bone)
            bounds.Encapsulate(bone->Position());
    // Extents of (1, 2, 2) have length 3, so every extent grows by 1.5.
    bounds.extents += Vector3::One() * (aroundRoot.extents.Length() * k_reachBeyondBones);
    bounds.Encapsulate(aroundRoot);
    return bounds;
}

void SkinnedMeshRenderer::OnEnable() {
    MeshRenderer::OnEnable();
    // It may be seen in this very frame, and must not appear in its rest pose.
    if (FindService<Display>())
        MarkDrawn();
}

bool SkinnedMeshRenderer::NeedsPose() const {
    return IsEnabled() && WasJustDrawn();
}

Matrix4 SkinnedMeshRenderer::SkinMatrix(std::size_t bone) const {
    // Without its bone, a vertex is placed as an unskinned mesh would place it.
    if (!m_bones[bone])
        return Object().LocalToWorld();
    return m_bones[bone]->LocalToWorld() * m_model->skins[m_skin].inverseBindMatrices[bone];
}

} // namespace platform
