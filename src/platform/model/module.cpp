/*
 * Registers models as an asset type and loads .glb and .gltf files by path, through the folder for
 * parsed files.
 */
#include "platform/model/module.h"

#include "platform/assets/assets.h"
#include "platform/model/model_binary.h"

namespace platform {

void RegisterModel(Registry& registry) {
    registry.AddAssets<Model>();
    registry.AddFiles<Model>(
        {".glb", ".gltf"},
        [](const AssetFile& file) { return std::make_unique<Model>(LoadModel(file.path, file.assets.ParsedFolder())); },
        0);
}

} // namespace platform
