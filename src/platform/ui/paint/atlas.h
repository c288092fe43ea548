#pragma once

#include "platform/math/geometry.h"
#include "platform/render/texture.h"

#include <memory>
#include <vector>

namespace platform {

/// A part of a texture; `uv` has its origin at the top left.
struct TextureRegion {
    const Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};
};

/// Packs small pictures on shelves of large textures, so that glyphs and icons share draw calls.
class Atlas {
public:
    /// A picture too large to share gets a texture of its own.
    TextureRegion Add(const Pixels& picture);
    /// Frees all textures; every region given out so far is void.
    void Clear();
    std::size_t PixelsInUse() const { return m_pixelsInUse; }

private:
    struct Shelf {
        Texture* page = nullptr;
        int top = 0;
        int height = 0;
        int filled = 0;
    };

    Shelf& ShelfFor(int width, int height);
    Texture& NewTexture(Pixels pixels);

    std::vector<std::unique_ptr<Texture>> m_textures;
    std::vector<Shelf> m_shelves;
    std::size_t m_pixelsInUse = 0;
};

} // namespace platform
