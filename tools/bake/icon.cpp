/*
 * Draws a square SVG as a PNG by loading it twice, first to learn its natural size and then at the
 * wanted one.
 */
#include "tools/bake/icon.h"

#include <fmt/format.h>

#include "platform/render/pixels.h"

namespace bake {

void DrawIcon(const std::filesystem::path& svg, const std::filesystem::path& png, int size) {
    const platform::Pixels natural = platform::LoadPicture(svg);
    if (natural.width != natural.height)
        throw platform::PictureError(
            fmt::format("{}: an icon must be square, not {}x{}", svg.string(), natural.width, natural.height));
    // A picture 64 pixels wide is loaded at scale 4 for a size of 256.
    const platform::Pixels icon = platform::LoadPicture(svg, float(size) / float(natural.width));
    create_directories(png.parent_path());
    platform::SavePng(icon, png);
}

} // namespace bake
