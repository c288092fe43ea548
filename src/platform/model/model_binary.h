#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/model/model.h"

namespace platform {

/// A compact binary form of a model, which reads back many times faster than its glTF file parses and gives the same
/// model to the bit. Its numbers are in this machine's order: it is for a cache, not for sharing.
std::string WriteBinary(const Model& model);
/// Nothing unless `bytes` is such a form, whole, and each index in it points at something.
std::optional<Model> ReadModelBinary(std::string_view bytes);

/// As `gltf::ReadModel`. With a folder for parsed files, a file read before is read back from there in its binary form,
/// and read anew whenever its bytes or its name differ.
Model LoadModel(const std::filesystem::path& file, std::string_view bytes,
                const std::filesystem::path& parsedFolder = {});
/// The same for the bytes of `file`, which a model file's loader is not given.
Model LoadModel(const std::filesystem::path& file, const std::filesystem::path& parsedFolder);

} // namespace platform
