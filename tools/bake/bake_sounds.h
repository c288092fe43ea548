#pragma once

#include "tools/bake/bake_models.h"

namespace bake {

/// Turns the patches of art/sounds into WAV files, leaving alone those whose patch and tool have not changed.
BakeReport BakeSounds(const std::filesystem::path& artFolder, const std::filesystem::path& outputFolder,
                      const std::string& toolVersion);

} // namespace bake
