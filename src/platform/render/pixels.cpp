#include "platform/render/pixels.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace platform {
namespace {

constexpr int k_maxSide = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

Surface Checked(SDL_Surface* surface) {
    if (!surface)
        throw PictureError(fmt::format("not a readable picture: {}", SDL_GetError()));
    Surface owned(surface);
    if (std::min(surface->w, surface->h) < 1 || std::max(surface->w, surface->h) > k_maxSide)
        throw PictureError(fmt::format("a picture of {} x {} pixels is out of range", surface->w, surface->h));
    return owned;
}

Surface Decode(SDL_RWops* stream, float svgScale) {
    if (IMG_isPNG(stream))
        return Checked(IMG_LoadPNG_RW(stream));
    if (IMG_isJPG(stream))
        return Checked(IMG_LoadJPG_RW(stream));
    if (!IMG_isSVG(stream))
        throw PictureError("not a PNG, JPEG or SVG picture");

    Surface natural = Checked(IMG_LoadSVG_RW(stream));
    const int width = std::clamp(int(std::lround(float(natural->w) * svgScale)), 1, k_maxSide);
    if (width == natural->w)
        return natural;
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    return Checked(IMG_LoadSizedSVG_RW(stream, width, 0));
}

} // namespace

Pixels Pixels::Blank(int width, int height, PixelFormat format) {
    Pixels pixels{width, height, format, {}};
    pixels.bytes.resize(pixels.OffsetOf(0, height));
    return pixels;
}

Pixels DecodePicture(std::span<const std::uint8_t> encoded, float svgScale) {
    const Stream stream(SDL_RWFromConstMem(encoded.data(), int(encoded.size())));
    if (!stream)
        throw PictureError("the picture is empty");
    const Surface rgba =
        Checked(SDL_ConvertSurfaceFormat(Decode(stream.get(), svgScale).get(), SDL_PIXELFORMAT_RGBA32, 0));

    Pixels pixels = Pixels::Blank(rgba->w, rgba->h);
    for (int y = 0; y < pixels.height; ++y) {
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
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.bytes.data()),
                                                             pixels.width, pixels.height, 32,
                                                             int(pixels.OffsetOf(0, 1)), SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw PictureError(fmt::format("{}: cannot be written: {}", file.string(), SDL_GetError()));
}

} // namespace platform
