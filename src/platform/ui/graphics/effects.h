#pragma once

#include "platform/ui/graphics/graphic.h"
#include "platform/ui/placement.h"

namespace platform {

class Sprite;

/// A glow that follows the edge of the image beside it, or of the bare rectangle. List it before a sprite's image, so
/// that it lies behind.
class OutlineEffect final : public Graphic {
public:
    void Describe(Fields& fields) override;

    /// 0 shows nothing; a negative width glows inward from the edge of the box.
    float Width() const { return m_width; }
    void SetWidth(float width) { Change(m_width, width); }

    void Restyle(PaintState&) override;

private:
    void BuildMesh(UiMesh& mesh, const MeshContext& context) override;
    void AddSilhouettes(UiMesh& mesh, const UiMesh& picture) const;

    float m_width = 0;
    const Sprite* m_outlinedSprite = nullptr;
};

/// A band of light that sweeps across its object and all below it, on the unscaled clock.
class ShineEffect final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// Starts a sweep from the beginning. Enabling does so too, unless `autoPlay` is off.
    void Play();
    void Stop() { m_startTime.reset(); }
    bool IsPlaying() const;

    void Restyle(PaintState& state) override;

private:
    void OnEnable() override;
    float Elapsed() const;

    float m_duration = 0.7f;
    float m_pause = 1.8f;
    bool m_loop = true;
    bool m_autoPlay = true;
    float m_width = 120;
    float m_angle = 25;
    float m_strength = 0.34f;
    std::optional<double> m_startTime;
};

/// While enabled, drains the colour from its object and all below it.
class GrayscaleEffect final : public UiComponent {
public:
    void Restyle(PaintState& state) override;
};

/// Shows what is behind it blurred, times its colour.
class BlurredBackdrop final : public Graphic {
public:
    BlurredBackdrop() { SetPaintMode(PaintMode::Backdrop); }

    void Describe(Fields& fields) override;

private:
    void BuildMesh(UiMesh& mesh, const MeshContext& context) override;

    CornerRadii m_radius;
};

} // namespace platform
