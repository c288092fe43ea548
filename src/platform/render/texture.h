#pragma once

#include <functional>
#include <mutex>

#include "platform/assets/asset.h"
#include "platform/render/pixels.h"

namespace platform {

/// A picture to draw with: a PNG, JPEG or SVG file of assets/textures, or pixels made at run time.
/// It reaches the graphics card when it is first drawn. (0, 0) is its top left. A picture of a known size may be
/// decoded only when its pixels are first asked for: a game that draws nothing then never holds them.
class Texture : public Asset {
public:
    static constexpr std::string_view k_folder = "textures";

    struct Options {
        bool mipmaps = true;
        bool repeat = false;
    };

    /// From `first` up to, but not including, `end`.
    struct Rows {
        int first = 0;
        int end = 0;
    };

    explicit Texture(Pixels pixels) : Texture(std::move(pixels), Options()) {}
    Texture(Pixels pixels, Options options);
    /// `decode` gives pixels of that size when they are first needed; a `PictureError` from it reaches that caller.
    Texture(int width, int height, std::function<Pixels()> decode, Options options);
    /// The graphics card's copy belongs to one object and one size.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_pixels.width; }
    int Height() const { return m_pixels.height; }
    Options Sampling() const { return m_options; }
    /// Has no bytes for a `RenderTexture`.
    const Pixels& Contents() const;

    /// Copies `patch` with its top left at (x, y). Throws `PictureError` unless it fits and has this texture's format.
    void Write(int x, int y, const Pixels& patch);
    /// Grows with each write; 0 without any pixels.
    std::uint64_t Revision() const { return m_revision; }
    Rows RowsChangedSince(std::uint64_t revision) const;

    /// Decodes a picture that waits for its first use, so that a broken file is found with the others.
    void Validate() const override { Contents(); }

protected:
    Texture() = default;
    void SetSize(int width, int height) { m_pixels = {width, height}; }

private:
    void Decode() const;

    mutable Pixels m_pixels;
    mutable std::function<Pixels()> m_decode;
    mutable std::once_flag m_decoded;
    bool m_isDeferred = false;
    Options m_options;
    std::uint64_t m_revision = 0;
    std::vector<std::uint64_t> m_rowRevisions;
};

/// A texture that exists only on the graphics card, as the `target` of a camera.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) { SetSize(width, height); }
};

} // namespace platform
