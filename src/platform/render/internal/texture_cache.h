#pragma once

#include <unordered_map>

#include "platform/render/internal/gl_object.h"
#include "platform/render/quality.h"
#include "platform/render/texture.h"

namespace platform::gl {

/// The graphics card's copies of textures, with premultiplied alpha.
class TextureCache {
public:
    explicit TextureCache(const Quality& quality);

    /// Uploads what has changed first. Null gives plain white. The main unit, which the overlay uses, stays sharp.
    void Bind(const Texture* texture, TextureUnit unit = TextureUnit::Main);
    /// Makes the bound framebuffer's picture, whose first row must be its top, that of `texture`.
    void Capture(const Texture& texture);
    bool Holds(const Texture& texture) const { return m_entries.contains(texture.GetLife()); }
    void DropDestroyed();

private:
    struct Entry {
        TextureName name;
        std::uint64_t revision = 0;
    };

    Entry& BindEntry(const Texture& texture);
    void Upload(const Texture& texture, Entry& entry);
    void ApplyQuality(const Texture& texture, int reduction) const;

    const Quality& m_quality;
    bool m_hasAnisotropy;
    Texture m_white;
    TextureName m_noise;
    std::unordered_map<Life, Entry> m_entries;
};

} // namespace platform::gl
