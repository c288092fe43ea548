/*
 * Keeps the list of enabled renderers in `Graphics`, settles which material each one draws with
 * and remembers when it was last drawn. A material that was set or owned comes first, then the
 * authored one, then the default.
 */
#include "platform/render/renderer.h"

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/scene/world.h"

namespace platform {

void Renderer::Describe(Fields& fields) {
    fields.Optional("material", m_baseMaterial);
}

bool Renderer::IsVisible() const {
    if (!Object().IsActiveInHierarchy())
        return false;
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(Service<Graphics>().Cameras(), [&](const Camera* camera) {
        return camera->cullingMask.Contains(Object().Layer()) &&
               Frustum(camera->CurrentView().viewProjection).Intersects(bounds);
    });
}

const Material& Renderer::SharedMaterial() const {
    if (m_material)
        return *m_material;
    if (!m_baseMaterial)
        m_baseMaterial = LoadAsset<Material>(DefaultMaterialName());
    if (!m_baseMaterial)
        m_baseMaterial = &RequireAsset<Material>(Material::k_defaultName);
    return *m_baseMaterial;
}

Material& Renderer::OwnMaterial() {
    // An own copy counts only while it is the material in use. After `SetMaterial` has put another
    // in its place, the next call copies that one and destroys the earlier copy, so references to
    // it must not be kept.
    if (!m_ownMaterial || m_material != m_ownMaterial.get()) {
        m_ownMaterial = std::make_unique<Material>(SharedMaterial());
        m_material = m_ownMaterial.get();
    }
    return *m_ownMaterial;
}

void Renderer::OnEnable() {
    auto& renderers = Service<Graphics>().m_renderers;
    m_listIndex = renderers.size();
    renderers.push_back(this);
}

void Renderer::OnDisable() {
    auto& renderers = Service<Graphics>().m_renderers;
    // The last renderer takes the free place, which avoids a search but changes the order: A, B, C
    // without A becomes C, B.
    renderers.back()->m_listIndex = m_listIndex;
    renderers[m_listIndex] = renderers.back();
    renderers.pop_back();
}

void Renderer::MarkDrawn() const {
    m_lastDrawnFrame = Time::FrameCount();
}

bool Renderer::WasJustDrawn() const {
    // Drawn in frame 10, it answers true in frames 10 and 11 and false from 12 on.
    return m_lastDrawnFrame && Time::FrameCount() - *m_lastDrawnFrame <= 1;
}

void CollectRenderers(GameObject& root, std::vector<Renderer*>& renderers) {
    const auto collect = [&](Renderer& renderer) {
        if (renderer.IsEnabled())
            renderers.push_back(&renderer);
    };
    root.ForEachObject([&](GameObject& object) { object.ForEach<Renderer>(collect); }, Inactive::Skip);
}

} // namespace platform
