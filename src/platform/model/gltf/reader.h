#pragma once

#include <filesystem>

#include "platform/model/model.h"

namespace platform::gltf {

/// Reads the bytes of a .glb or .gltf file. A damaged one throws a `DataError` that names it.
Model ReadModel(const std::filesystem::path& file, std::string_view bytes);

} // namespace platform::gltf
