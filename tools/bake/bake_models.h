#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

struct BakeReport {
    /// The models that were written.
    std::vector<std::string> baked;
    /// One for each model that has a mistake; the others are baked all the same.
    std::vector<std::string> errors;
};

/// Brings the .glb files in `outputFolder`/models up to date with the art, and removes those that it no longer defines.
/// A model is rebuilt only when a file that it draws on, or `toolVersion`, has changed.
BakeReport BakeModels(const std::filesystem::path& artFolder, const std::filesystem::path& outputFolder,
                      const std::string& toolVersion);

} // namespace bake
