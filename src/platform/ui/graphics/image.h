#pragma once

#include "platform/ui/graphics/box_style.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/picture.h"
#include "platform/ui/graphics/sprite.h"

namespace platform {

/// The way in which an image fills up: toward a side, or round its middle from `fillStart` on.
enum class FillDirection { Right, Left, Up, Down, Clockwise, CounterClockwise };
ENUM_NAMES(FillDirection, Right, Left, Up, Down, Clockwise, CounterClockwise);

/// A tinted sprite, nine-sliced when the sprite has a border, or else a box in the given style. Either can be part
/// filled.
class Image : public Graphic {
public:
    void Describe(Fields& fields) override;

    const Sprite* GetSprite() const { return m_sprite; }
    /// Null shows nothing, rather than a box.
    void SetSprite(const Sprite* sprite);
    PictureFit Fit() const { return m_fit; }

    float FillAmount() const { return m_fillAmount; }
    /// From 0 to 1; NaN counts as 0.
    void SetFillAmount(float amount) { Change(m_fillAmount, amount > 0 ? Clamp01(amount) : 0); }
    void SetFillDirection(FillDirection direction) { Change(m_fillDirection, direction); }
    /// In degrees clockwise from straight up.
    void SetFillStart(float degrees) { Change(m_fillStart, degrees); }

    const BoxStyle& Box() const { return m_box; }
    void SetGradient(Color from, Color to) { Change(m_box.gradient, {from, to}); }
    void SetBorder(Stroke border) { Change(m_box.border, border); }

protected:
    void BuildMesh(UiMesh& mesh, const MeshContext& context) override;

private:
    void BuildWhole(UiMesh& mesh, const MeshContext& context) const;
    Rect FilledPart(Rect rect) const;
    void AddSector(UiMesh& mesh, Vector2 centre) const;

    const Sprite* m_sprite = nullptr;
    bool m_isForSprites = false;
    PictureFit m_fit = PictureFit::Contain;
    BoxStyle m_box;
    float m_fillAmount = 1;
    FillDirection m_fillDirection = FillDirection::Right;
    float m_fillStart = 0;
    UiMesh m_whole;
};

/// A texture, or a part of one, as it is.
class RawImage final : public Graphic {
public:
    void Describe(Fields& fields) override;

    const Texture* GetTexture() const { return m_texture; }
    /// The texture must outlive its use here. Null shows nothing.
    void SetTexture(const Texture* texture) { Change(m_texture, texture); }
    Rect UvRect() const { return m_uv; }
    void SetUvRect(Rect uv) { Change(m_uv, uv); }
    PictureFit Fit() const { return m_fit; }
    /// In the texture's pixels; nothing without a texture.
    std::optional<Vector2> PictureSize() const;

private:
    void BuildMesh(UiMesh& mesh, const MeshContext& context) override;

    const Texture* m_texture = nullptr;
    Rect m_uv{0, 0, 1, 1};
    PictureFit m_fit = PictureFit::Cover;
};

} // namespace platform
