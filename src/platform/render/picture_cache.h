#pragma once

#include <filesystem>

#include "platform/render/pixels.h"

namespace platform {

/// As `DecodePicture`. Rasterising an SVG costs far more than reading its pixels back, so each one is kept in the
/// cache folder under its content and size, and a later start reads it from there.
Pixels DecodePictureCached(std::span<const std::uint8_t> encoded, float svgScale = 1);
/// The same in a cache folder given, for a thread of its own, which must not look up the world's services.
Pixels DecodePictureCachedIn(const std::filesystem::path& cacheFolder, std::span<const std::uint8_t> encoded,
                             float svgScale = 1);

} // namespace platform
