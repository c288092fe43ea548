/*
 * Provides sprites backed by SVG text or by a texture. FromSvg keeps the whole text and reads only
 * size and border from its root element; pixels are made later, when Rasterise is called with a
 * scale. Sprites of textures live in a shared map, one for each texture.
 */
#include "platform/ui/graphics/sprite.h"

#include "platform/base/yaml.h"
#include "platform/render/picture_cache.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

struct TextureSprites {
    std::unordered_map<const Texture*, Sprite> sprites;
};

float ReadLength(const AssetFile& file, std::string_view name) {
    const double length = ParseNumber(SvgRootAttribute(file.bytes, name)).value_or(0);
    // A missing or unreadable attribute has become 0, so this one test rejects it along with
    // negative and NaN lengths.
    if (!(length > 0))
        file.Fail(fmt::format("expected an <svg> element with a number as its {}", name));
    return float(length);
}

Insets ReadBorder(std::string_view numbers) {
    if (numbers.empty())
        return {};
    const std::string list = ReplaceAll(numbers, " ", ",");
    // Turns "12 8" into the list "[12,8]", while a single "24" is parsed as it is.
    return ReadValue<Insets>(ParseYaml(list == numbers ? list : "[" + list + "]"));
}

} // namespace

std::unique_ptr<Sprite> Sprite::FromSvg(const AssetFile& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->m_svg = file.bytes;
    sprite->m_svgSize = {ReadLength(file, "width"), ReadLength(file, "height")};
    sprite->m_border = ReadBorder(SvgRootAttribute(file.bytes, "data-slice"));
    return sprite;
}

const Sprite* Sprite::Of(const Texture* texture) {
    if (!texture)
        return nullptr;
    // Creates the sprite on first use. Growth of an unordered_map does not move its elements, so
    // pointers handed out earlier stay valid.
    Sprite& sprite = Service<TextureSprites>().sprites[texture];
    sprite.m_texture = texture;
    sprite.SetName(texture->Name());
    return &sprite;
}

void Sprite::Describe(Fields& fields) {
    fields.Required("texture", m_texture);
    fields.Optional("border", m_border);
}

void Sprite::Validate() const {
    // Decodes once at scale 1 so that a broken SVG fails here and not when it is first drawn.
    if (!m_texture)
        Rasterise(1);
}

Vector2 Sprite::Size() const {
    return m_texture ? Vector2{float(m_texture->Width()), float(m_texture->Height())} : m_svgSize;
}

Pixels Sprite::Rasterise(float scale) const {
    try {
        return DecodePictureCached({reinterpret_cast<const std::uint8_t*>(m_svg.data()), m_svg.size()}, scale);
    } catch (const PictureError& error) {
        throw DataError(fmt::format("{}, in the sprite '{}'", error.what(), Name()));
    }
}

} // namespace platform
