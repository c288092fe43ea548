#pragma once

#include "platform/render/texture.h"
#include "platform/ui/placement.h"

namespace platform {

/// A picture for images and inline text: an SVG file of assets/sprites, drawn afresh for each size at which it is
/// shown, or a texture.
class Sprite final : public Asset {
public:
    static constexpr std::string_view k_folder = "sprites";

    /// The root element needs `width` and `height`; `data-slice="24"`, with one, two or four numbers, is the border.
    static std::unique_ptr<Sprite> FromSvg(const AssetFile& file);
    /// The one sprite of a texture. Both must live as long as they are shown.
    static const Sprite* Of(const Texture* texture);

    void Describe(Fields& fields) override;
    void Validate() const override;

    /// In UI units.
    Vector2 Size() const;
    float Aspect() const { return Size().x / Size().y; }
    /// The margins that nine-slicing does not stretch; all zero for a plain picture.
    Insets Border() const { return m_border; }

    /// Null for an SVG.
    const Texture* GetTexture() const { return m_texture; }
    Pixels Rasterise(float scale) const;

private:
    const Texture* m_texture = nullptr;
    Insets m_border;
    std::string m_svg;
    Vector2 m_svgSize;
};

} // namespace platform
