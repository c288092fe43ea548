#pragma once

#include <memory>

#include "platform/math/geometry.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"

namespace platform {

/// Anything that cameras draw. Disabling the component hides it.
class Renderer : public Component {
public:
    void Describe(Fields& fields) override;

    /// Around all that it draws, in world space.
    virtual Bounds WorldBounds() const = 0;
    /// Whether those bounds are in view of a camera that shows its layer. That holds for a disabled renderer on an
    /// active object too, and when nothing is drawn at all.
    bool IsVisible() const;

    const Material& SharedMaterial() const;
    /// The material stays its owner's. Null, or one that is destroyed later, gives the authored one back.
    void SetMaterial(const Material* material) { m_material = material; }
    /// A copy of the current material that this renderer owns and draws with; made on first use.
    Material& OwnMaterial();

    /// Notes that the frame being drawn shows this renderer or its shadow.
    void MarkDrawn() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual std::string_view DefaultMaterialName() const = 0;
    bool WasJustDrawn() const;

private:
    Ref<const Material> m_material;
    std::unique_ptr<Material> m_ownMaterial;
    /// The authored one, or else the default once that has been looked up.
    mutable const Material* m_baseMaterial = nullptr;
    std::size_t m_listIndex = 0;
    mutable std::optional<std::int64_t> m_lastDrawnFrame;
};

/// Appends the enabled renderers on `root` and on what is switched on below it, whether or not `root` is active.
void CollectRenderers(GameObject& root, std::vector<Renderer*>& renderers);

} // namespace platform
