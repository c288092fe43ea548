/*
 * Turns encoded pictures into tightly packed RGBA rows, and such rows into PNG files, by way of
 * SDL and SDL_image. Decoding finds the format from the content, rasterises an SVG at the wanted
 * scale once its gradients are rewritten, checks the size of the surface, converts it to RGBA and
 * copies it row by row. Surfaces and streams sit in owning pointers, so a thrown PictureError
 * frees them. The size and attributes of an SVG's root are read from its text alone, without
 * rasterising.
 */
#include "platform/render/pixels.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>

#include "platform/base/text.h"

namespace platform {
namespace {

constexpr int k_maxSide = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

// Takes over the surface. Call it straight on the result of the SDL function, since `SDL_GetError`
// tells of the latest failure.
Surface Checked(SDL_Surface* surface) {
    if (!surface)
        throw PictureError(fmt::format("not a readable picture: {}", SDL_GetError()));
    // Owned before the size is checked, so that the throw below frees it.
    Surface owned(surface);
    if (std::min(surface->w, surface->h) < 1 || std::max(surface->w, surface->h) > k_maxSide)
        throw PictureError(fmt::format("a picture of {} x {} pixels is out of range", surface->w, surface->h));
    return owned;
}

/// Rewrites the bare numbers among one gradient tag's coordinates as percentages.
std::string InPercent(std::string tag) {
    for (const std::string_view name : {"x1", "y1", "x2", "y2", "cx", "cy", "fx", "fy", "r"}) {
        // The leading space keeps `r=` from matching the end of a longer name such as `fr=`.
        const std::size_t found = tag.find(fmt::format(" {}=", name));
        if (found == tag.npos)
            continue;
        // Steps over the space, the name, the equals sign and the opening quote: 2 + 3 = 5
        // characters for `x1`.
        const std::size_t first = found + name.size() + std::string_view(" =\"").size();
        const std::size_t end = tag.find_first_of("\"'", first);
        if (end == tag.npos)
            continue;
        // `x2="0.5"` becomes `x2="50.000%"`. A value that does not parse as a number stays as it
        // is.
        if (const auto share = ParseNumber(std::string_view(tag).substr(first, end - first)))
            tag.replace(first, end - first, fmt::format("{:.3f}%", *share * 100));
    }
    return tag;
}

/// In SVG a gradient's `y2="1"` is the whole height of its shape. The rasteriser takes it for one pixel, and needs
/// "100%".
std::string WithGradientsInPercent(std::string_view svg) {
    std::string result;
    while (!svg.empty()) {
        // A piece runs from one `<` up to the next, so it includes the text after its tag. The
        // search starts at 1 to pass the piece's own `<`; when no other follows, the piece is all
        // that is left.
        const std::string_view tag = svg.substr(0, svg.find('<', 1));
        const bool isGradient = tag.starts_with("<linearGradient") || tag.starts_with("<radialGradient");
        // Coordinates in `userSpaceOnUse` are lengths in the drawing rather than shares of a
        // shape, so they must not become percentages.
        result += isGradient && tag.find("userSpaceOnUse") == tag.npos ? InPercent(std::string(tag)) : std::string(tag);
        svg.remove_prefix(tag.size());
    }
    return result;
}

Surface DecodeSvg(std::string_view text, float scale) {
    // The stream below only borrows this string, which is declared first so that it outlives it.
    const std::string svg = WithGradientsInPercent(text);
    const Stream stream(SDL_RWFromConstMem(svg.data(), int(svg.size())));
    Surface natural = Checked(IMG_LoadSVG_RW(stream.get()));
    // A drawing 100 wide becomes 150 wide at a scale of 1.5, and still 1 wide at 0.001. Only the
    // width is clamped: the height passed below is 0, which keeps the proportions, and `Checked`
    // turns down a height out of range.
    const int width = std::clamp(int(std::lround(float(natural->w) * scale)), 1, k_maxSide);
    if (width == natural->w)
        return natural;
    // The first load has used up the stream, so the second must start over.
    SDL_RWseek(stream.get(), 0, RW_SEEK_SET);
    return Checked(IMG_LoadSizedSVG_RW(stream.get(), width, 0));
}

Surface Decode(std::span<const std::uint8_t> encoded, float svgScale) {
    const Stream owned(SDL_RWFromConstMem(encoded.data(), int(encoded.size())));
    SDL_RWops* stream = owned.get();
    // SDL makes no stream from zero bytes.
    if (!stream)
        throw PictureError("the picture is empty");
    // The `IMG_is` tests put the stream back where it was, so the next test or loader starts at
    // the first byte.
    if (IMG_isPNG(stream))
        return Checked(IMG_LoadPNG_RW(stream));
    if (IMG_isJPG(stream))
        return Checked(IMG_LoadJPG_RW(stream));
    if (!IMG_isSVG(stream))
        throw PictureError("not a PNG, JPEG or SVG picture");
    return DecodeSvg({reinterpret_cast<const char*>(encoded.data()), encoded.size()}, svgScale);
}

} // namespace

Pixels Pixels::Blank(int width, int height, PixelFormat format) {
    Pixels pixels{width, height, format, {}};
    // The offset of the row after the last is the size of the whole: 3 x 2 pixels in RGBA take 24
    // bytes. `resize` fills them with zeros.
    pixels.bytes.resize(pixels.OffsetOf(0, height));
    return pixels;
}

std::string_view SvgRootAttribute(std::string_view svg, std::string_view name) {
    // Without a root the search gives `npos`, and the minimum then strips the whole text, so that
    // nothing is found.
    svg.remove_prefix(std::min(svg.find("<svg"), svg.size()));
    svg = svg.substr(0, svg.find('>'));
    const std::string opening = fmt::format(" {}=\"", name);
    const std::size_t found = svg.find(opening);
    if (found == svg.npos)
        return {};
    svg.remove_prefix(found + opening.size());
    return svg.substr(0, svg.find('"'));
}

std::optional<std::array<int, 2>> StatedSvgSize(std::string_view encoded) {
    if (encoded.substr(0, 1024).find("<svg") == encoded.npos)
        return std::nullopt;
    const auto side = [&](std::string_view name) {
        const std::string_view text = SvgRootAttribute(encoded, name);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // `640` counts, while `640px`, `50%` and `12.5` leave characters over and give 0, which
        // here means no usable size.
        const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
        return whole && value >= 1 && value <= k_maxSide ? value : 0;
    };
    const std::array size{side("width"), side("height")};
    return size[0] && size[1] ? std::optional(size) : std::nullopt;
}

Pixels DecodePicture(std::span<const std::uint8_t> encoded, float svgScale) {
    // The surface from `Decode` is a temporary that lives to the end of this statement, long
    // enough for the conversion to read it.
    const Surface rgba = Checked(SDL_ConvertSurfaceFormat(Decode(encoded, svgScale).get(), SDL_PIXELFORMAT_RGBA32, 0));

    Pixels pixels = Pixels::Blank(rgba->w, rgba->h);
    for (int y = 0; y < pixels.height; ++y) {
        // SDL may pad its rows, so the source advances by `pitch` while the copy takes only the
        // bytes of the pixels.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        std::copy_n(row, pixels.OffsetOf(0, 1), &pixels.bytes[pixels.OffsetOf(0, y)]);
    }
    return pixels;
}

Pixels LoadPicture(const std::filesystem::path& file, float svgScale) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw PictureError(fmt::format("{}: cannot be opened", file.string()));
    const std::vector<std::uint8_t> encoded(std::istreambuf_iterator<char>(stream), {});
    try {
        return DecodePicture(encoded, svgScale);
    } catch (const PictureError& error) {
        throw PictureError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

void SavePng(const Pixels& pixels, const std::filesystem::path& file) {
    if (pixels.format != PixelFormat::Rgba)
        throw PictureError(fmt::format("{}: only RGBA pictures can be saved", file.string()));
    // The surface borrows the pixels instead of copying them, so they must stay in place until it
    // is freed.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.bytes.data()),
                                                             pixels.width, pixels.height, 32,
                                                             int(pixels.OffsetOf(0, 1)), SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw PictureError(fmt::format("{}: cannot be written: {}", file.string(), SDL_GetError()));
}

} // namespace platform
