#pragma once

#include "platform/render/effects/effect_renderer.h"

namespace platform {

/// Its material's picture on a rectangle in the object's XY plane, or turned to the viewer.
class SpriteRenderer : public EffectRenderer {
public:
    Vector2 size = Vector2::One();
    Color color;
    bool faceCamera = false;

    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;
    void Build(const View& view, EffectGeometry& geometry) const override;

private:
    std::string_view DefaultMaterialName() const override { return "unlit"; }
};

/// A mark on a surface, with +Z along the surface's normal. It is drawn a little nearer than it is, and so never
/// flickers with what it lies on.
class Decal final : public SpriteRenderer {
public:
    void Build(const View& view, EffectGeometry& geometry) const override;

private:
    std::string_view DefaultMaterialName() const override { return "bullet_hole"; }
};

/// An open, finely divided cylinder of radius 1 and height 1 that stands on its object.
class CylinderWall final : public EffectRenderer {
public:
    Bounds WorldBounds() const override;
    void Build(const View& view, EffectGeometry& geometry) const override;

private:
    std::string_view DefaultMaterialName() const override { return "zone_wall"; }
};

/// A sea to the horizon at its object's height. It is shallow and foams wherever the level, as it stood when the sea
/// was first drawn, comes near the surface.
class Water final : public EffectRenderer {
public:
    /// How far from the object there may be a shore.
    float shoreRadius = 140;

    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;
    void Build(const View& view, EffectGeometry& geometry) const override;

private:
    std::string_view DefaultMaterialName() const override { return "water"; }
};

} // namespace platform
