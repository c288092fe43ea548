/*
 * Keeps one OpenGL texture for each Texture, found by its Life, and brings it up to date as it is
 * bound. Bind goes through BindEntry, which creates the storage on first use, then Upload if the
 * revision differs, and lastly ApplyQuality. All of these, and Capture, act on whatever is bound
 * to the active unit, so BindEntry has to come first. The constructor also makes a tiling noise
 * picture for a unit of its own.
 */
#include "platform/render/internal/texture_cache.h"

#include <bit>

#include <GLES2/gl2ext.h>

#include "platform/math/scalar.h"

namespace platform::gl {
namespace {

constexpr float k_anisotropy = 8;
constexpr int k_noiseSide = 256;
constexpr int k_noiseOctaves = 4;
constexpr int k_noiseCells = 6;

bool HasExtension(std::string_view name) {
    return std::string_view(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))).find(name) != std::string::npos;
}

// Counts down to a single texel: 256 by 64 has 9 levels, from 256 to 1 along the longer side.
int LevelCount(const Texture& texture) {
    return texture.Sampling().mipmaps ? std::bit_width(unsigned(std::max(texture.Width(), texture.Height()))) : 1;
}

// The result starts with row `rows.first`, not row 0. A pixel's last byte is taken as its alpha.
// Colours are rounded: 200 at alpha 128 becomes (25600 + 127) / 255 = 100. A pixel without colour
// counts as white, so its alpha fills all four channels.
std::vector<std::uint8_t> Premultiplied(const Pixels& pixels, Texture::Rows rows) {
    std::vector<std::uint8_t> result(std::size_t(rows.end - rows.first) * pixels.width * 4);
    const std::uint8_t* source = pixels.bytes.data() + pixels.OffsetOf(0, rows.first);
    const int step = pixels.BytesPerPixel();
    for (std::size_t i = 0; i < result.size(); i += 4, source += step) {
        const std::uint8_t alpha = source[step - 1];
        for (int channel = 0; channel < 3; ++channel)
            result[i + channel] = pixels.format == PixelFormat::Rgba ? (source[channel] * alpha + 127) / 255 : alpha;
        result[i + 3] = alpha;
    }
    return result;
}

/// Cloud-like noise from 0 to 1 that repeats at every whole x and y.
float TilingNoise(float x, float y, float seed) {
    // The plane is wrapped onto a torus whose rings are about equally long, which leaves no seam.
    const float ring = 2 + 0.8f * std::cos(2 * k_pi * y);
    const float u = ring * std::cos(2 * k_pi * x) / 2;
    const float v = ring * std::sin(2 * k_pi * x) / 2;
    const float w = std::sin(2 * k_pi * y);
    float sum = 0;
    // A circle of radius 1 is 2 pi long, so this lays 6 noise cells along it.
    float frequency = k_noiseCells / (2 * k_pi);
    // Runs four times, with the weights 0.6, 0.3, 0.15 and 0.075. They add up to more than 1,
    // hence the clamp below.
    for (float weight = 0.6f; weight > 0.6f / (1 << k_noiseOctaves); weight /= 2, frequency *= 2)
        sum += weight * GradientNoise(u * frequency + seed, v * frequency + seed, w * frequency + seed);
    return Clamp01(0.5f + sum);
}

/// Red and green are unrelated; blue is red from a few texels further on.
Pixels MakeNoise() {
    constexpr int blueShift = 3;
    Pixels pixels = Pixels::Blank(k_noiseSide, k_noiseSide);
    for (int y = 0; y < k_noiseSide; ++y)
        for (int x = 0; x < k_noiseSide; ++x) {
            const auto sample = [&](float seed) {
                return std::uint8_t(255 * TilingNoise(float(x) / k_noiseSide, float(y) / k_noiseSide, seed));
            };
            const std::uint8_t red = sample(3.7f);
            pixels.bytes[pixels.OffsetOf(x, y)] = red;
            pixels.bytes[pixels.OffsetOf(x, y) + 1] = sample(41.3f);
            // The remainder wraps the shift around the edges, so blue tiles as well: red at (254,
            // 10) lands in blue at (1, 13).
            pixels.bytes[pixels.OffsetOf((x + blueShift) % k_noiseSide, (y + blueShift) % k_noiseSide) + 2] = red;
        }
    return pixels;
}

} // namespace

// Needs a current context, as the extensions are queried here. The quality is kept by reference:
// it must outlive the cache, and changes to it show at the next Bind.
TextureCache::TextureCache(const Quality& quality)
    : m_quality(quality),
      m_hasAnisotropy(HasExtension("GL_EXT_texture_filter_anisotropic")),
      m_white({1, 1, PixelFormat::Alpha, {255}}) {
    glBindTexture(GL_TEXTURE_2D, m_noise);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, k_noiseSide, k_noiseSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 MakeNoise().bytes.data());
    SetSampling(GL_LINEAR, GL_REPEAT);
    BindTexture(TextureUnit::Noise, m_noise);
}

void TextureCache::Bind(const Texture* texture, TextureUnit unit) {
    const Texture& shown = texture ? *texture : m_white;
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    Entry& entry = BindEntry(shown);
    if (entry.revision != shown.Revision())
        Upload(shown, entry);
    // Comes after Upload, which sets the base level back to 0. It runs at each bind because the
    // level belongs to the texture, which may have been bound to another unit with another
    // reduction.
    ApplyQuality(shown, unit == TextureUnit::Main ? 0 : m_quality.textureReduction);
    glActiveTexture(GL_TEXTURE0);
}

void TextureCache::Capture(const Texture& texture) {
    // Taking over the revision keeps the next Bind from uploading the texture's own contents over
    // the captured picture.
    BindEntry(texture).revision = texture.Revision();
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, texture.Width(), texture.Height());
    // Mipmaps are made from the base level onwards. If an earlier Bind had left it at 2, levels 1
    // and 2 would keep the old picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureCache::DropDestroyed() {
    std::erase_if(m_entries, [](const auto& entry) { return entry.first.HasEnded(); });
}

TextureCache::Entry& TextureCache::BindEntry(const Texture& texture) {
    const auto [place, isNew] = m_entries.try_emplace(texture.GetLife());
    glBindTexture(GL_TEXTURE_2D, place->second.name);
    if (isNew) {
        const Texture::Options options = texture.Sampling();
        // This storage is immutable, so size, level count and sampling stay as they were at the
        // first bind.
        glTexStorage2D(GL_TEXTURE_2D, LevelCount(texture), GL_RGBA8, texture.Width(), texture.Height());
        SetSampling(options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR,
                    options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    return place->second;
}

void TextureCache::Upload(const Texture& texture, Entry& entry) {
    // Has to be asked before the entry takes the new revision, or no change would be left to find.
    const Texture::Rows rows = texture.RowsChangedSince(entry.revision);
    entry.revision = texture.Revision();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, texture.Width(), rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                    Premultiplied(texture.Contents(), rows).data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureCache::ApplyQuality(const Texture& texture, int reduction) const {
    if (!texture.Sampling().mipmaps)
        return;
    // The clamp leaves small textures at least one level: 4 by 4 has three, so a reduction of 5
    // ends at level 2, a single texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, Clamp(reduction, 0, LevelCount(texture) - 1));
    if (m_hasAnisotropy)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        m_quality.anisotropicFiltering ? k_anisotropy : 1);
}

} // namespace platform::gl
