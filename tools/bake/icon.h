#pragma once

#include <filesystem>

namespace bake {

/// Draws a square SVG picture as a PNG so many pixels across, as desktops want an application's icon.
/// Throws `platform::PictureError`.
void DrawIcon(const std::filesystem::path& svg, const std::filesystem::path& png, int size);

} // namespace bake
