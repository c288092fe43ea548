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
    try {
        return std::make_unique<Texture>(DecodePictureCached(bytes),
                                         Texture::Options{.repeat = file.path.parent_path().filename() == "tiling"});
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
