/*
 * Registers the components, assets, texture files and template source for rendering, and supplies
 * the loader for texture files. The loader decodes a picture at once or, for an SVG that states
 * its size, gives the texture a function that decodes it on first use. Both ways go through the
 * picture cache.
 */
#include "platform/render/module.h"

#include "platform/assets/registry.h"
#include "platform/render/camera.h"
#include "platform/render/effects/particle_system.h"
#include "platform/render/effects/ribbons.h"
#include "platform/render/effects/shapes.h"
#include "platform/render/internal/model_template.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture_cache.h"
#include "platform/render/portrait.h"

namespace platform {
namespace {

std::unique_ptr<Asset> LoadTexture(const AssetFile& file) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size());
    // Only the immediate parent folder counts: `tiling/a.png` repeats, `tiling/b/a.png` does not.
    const Texture::Options options{.repeat = file.path.parent_path().filename() == "tiling"};
    try {
        // A drawing whose size is known waits until something draws it: a backdrop at full screen is 10 MB of pixels.
        if (const auto size = StatedSvgSize(file.bytes)) {
            // The function owns a copy of the encoded bytes, because `bytes` is only a view and
            // the call may come long after this one returns.
            return std::make_unique<Texture>(
                (*size)[0], (*size)[1],
                [encoded = std::vector(bytes.begin(), bytes.end())] { return DecodePictureCached(encoded); }, options);
        }
        return std::make_unique<Texture>(DecodePictureCached(bytes), options);
    } catch (const PictureError& error) {
        file.Fail(error.what());
    }
}

} // namespace

void RegisterRender(Registry& registry) {
    registry.AddComponents<Camera, ScreenEffect, Environment, PointLight, MeshRenderer, SkinnedMeshRenderer,
                           ParticleSystem, TrailRenderer, LineRenderer, SpriteRenderer, Decal, CylinderWall, Water>();
    registry.AddAssets<Material, Portrait, ScreenEffectPreset>();
    registry.AddFiles<Texture>({".png", ".jpg", ".svg"}, LoadTexture);
    registry.AddTemplateSource("model", ExpandModel);
}

} // namespace platform
