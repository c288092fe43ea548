/*
 * Packs pictures into large shared textures and answers with the region that each one got. Add
 * frames a small picture, finds or opens a shelf of the right height and writes at the shelf's
 * filled end; a large picture skips the shelves. Single pictures are not taken out again: only
 * Clear frees room.
 */
#include "platform/ui/paint/atlas.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr int k_pageSize = 2048;
constexpr int k_largestShared = 512;
constexpr int k_shelfHeightStep = 8;

/// Repeats the outermost pixels once, so that filtering never reaches a neighbour.
Pixels WithGutter(const Pixels& picture) {
    Pixels framed = Pixels::Blank(picture.width + 2, picture.height + 2);
    for (int y = 0; y < framed.height; ++y)
        for (int x = 0; x < framed.width; ++x) {
            // For a picture 10 wide, x of 0 and 1 both read column 0, and x of 10 and 11 both read
            // column 9. The picture needs at least one pixel each way, or the clamp's bounds would
            // cross.
            const std::size_t source =
                picture.OffsetOf(std::clamp(x - 1, 0, picture.width - 1), std::clamp(y - 1, 0, picture.height - 1));
            std::copy_n(&picture.bytes[source], picture.BytesPerPixel(), &framed.bytes[framed.OffsetOf(x, y)]);
        }
    return framed;
}

} // namespace

TextureRegion Atlas::Add(const Pixels& picture) {
    if (std::max(picture.width, picture.height) > k_largestShared)
        return {&NewTexture(picture)};

    const Pixels framed = WithGutter(picture);
    Shelf& shelf = ShelfFor(framed.width, framed.height);
    const int left = std::exchange(shelf.filled, shelf.filled + framed.width);
    shelf.page->Write(left, shelf.top, framed);

    constexpr float k_texel = 1.0f / k_pageSize;
    // The added 1 steps over the gutter, which is not part of the region.
    return {shelf.page,
            {float(left + 1) * k_texel, float(shelf.top + 1) * k_texel, float(picture.width) * k_texel,
             float(picture.height) * k_texel}};
}

void Atlas::Clear() {
    m_textures.clear();
    m_shelves.clear();
    m_pixelsInUse = 0;
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    // 13 becomes 16, so that pictures of nearly the same height share a shelf.
    height = (height + k_shelfHeightStep - 1) / k_shelfHeightStep * k_shelfHeightStep;
    for (Shelf& shelf : m_shelves)
        if (shelf.height == height && shelf.filled + width <= k_pageSize)
            return shelf;

    if (!m_shelves.empty()) {
        // A copy, because adding a shelf may move the vector's elements.
        const Shelf last = m_shelves.back();
        if (last.top + last.height + height <= k_pageSize)
            return m_shelves.emplace_back(Shelf{last.page, last.top + last.height, height});
    }
    return m_shelves.emplace_back(Shelf{&NewTexture(Pixels::Blank(k_pageSize, k_pageSize)), 0, height});
}

Texture& Atlas::NewTexture(Pixels pixels) {
    // A shared page counts in full from the start, however little of it is filled.
    m_pixelsInUse += std::size_t(pixels.width) * pixels.height;
    return *m_textures.emplace_back(std::make_unique<Texture>(std::move(pixels), Texture::Options{.mipmaps = false}));
}

} // namespace platform
