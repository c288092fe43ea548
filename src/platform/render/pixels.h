#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

enum class PixelFormat {
    Rgba,  ///< Four bytes a pixel, alpha not premultiplied.
    Alpha, ///< One byte a pixel: the coverage of white.
};

/// A picture in memory. Rows run from the top and are tightly packed.
struct Pixels {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    std::vector<std::uint8_t> bytes;

    /// A fully transparent picture.
    static Pixels Blank(int width, int height, PixelFormat format = PixelFormat::Rgba);

    int BytesPerPixel() const { return format == PixelFormat::Rgba ? 4 : 1; }
    std::size_t OffsetOf(int x, int y) const { return (std::size_t(y) * width + x) * BytesPerPixel(); }
};

/// A picture could not be read or written.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The value of an attribute of an SVG's root element; empty when it lacks one.
std::string_view SvgRootAttribute(std::string_view svg, std::string_view name);
/// The size in pixels that `DecodePicture` gives an SVG at its own size, when its root element states both sides in
/// whole pixels; nothing for any other picture.
std::optional<std::array<int, 2>> StatedSvgSize(std::string_view encoded);

/// Decodes PNG, JPEG or SVG; an SVG is rasterised at `svgScale` times its own size. Throws PictureError.
Pixels DecodePicture(std::span<const std::uint8_t> encoded, float svgScale = 1);
/// The same for a file, which the error then names.
Pixels LoadPicture(const std::filesystem::path& file, float svgScale = 1);
void SavePng(const Pixels& pixels, const std::filesystem::path& file);

} // namespace platform
