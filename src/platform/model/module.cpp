#include "platform/model/module.h"

#include "platform/assets/registry.h"
#include "platform/model/gltf/reader.h"

namespace platform {

void RegisterModel(Registry& registry) {
    registry.AddAssets<Model>();
    registry.AddFiles<Model>({".glb", ".gltf"}, [](const AssetFile& file) {
        return std::make_unique<Model>(gltf::ReadModel(file.path, file.bytes));
    });
}

} // namespace platform
