/*
 * Holds the pixels of a texture, decodes deferred ones on demand and tracks which rows have
 * changed. Every row starts at revision 1, and each `Write` stamps a new revision on the rows it
 * covers, so whoever remembers a revision can ask for the rows changed since.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include <fmt/format.h>

namespace platform {

Texture::Texture(Pixels pixels, Options options)
    : m_pixels(std::move(pixels)),
      m_options(options),
      m_revision(1),
      m_rowRevisions(std::max(Height(), 0), m_revision) {
    if (Width() < 1 || Height() < 1 || m_pixels.bytes.size() != m_pixels.OffsetOf(0, Height()))
        throw PictureError("the pixels do not fill the texture");
}

Texture::Texture(int width, int height, std::function<Pixels()> decode, Options options)
    : m_pixels{width, height, PixelFormat::Rgba, {}},
      m_decode(std::move(decode)),
      m_isDeferred(true),
      m_options(options),
      m_revision(1),
      m_rowRevisions(std::max(height, 0), m_revision) {
    if (width < 1 || height < 1)
        throw PictureError("the texture has no pixels");
}

const Pixels& Texture::Contents() const {
    // Other threads wait while one decodes. If `Decode` throws, the flag stays unset and the next
    // caller tries again.
    if (m_isDeferred)
        std::call_once(m_decoded, [this] { Decode(); });
    return m_pixels;
}

void Texture::Decode() const {
    Pixels pixels = m_decode();
    if (pixels.width != Width() || pixels.height != Height() || pixels.format != m_pixels.format)
        throw PictureError(fmt::format("the picture is {}x{}, not the {}x{} that it promised", pixels.width,
                                       pixels.height, Width(), Height()));
    // Nothing is replaced until the checks have passed, so a failed attempt can be repeated.
    // Dropping the function then frees what it captured.
    m_pixels = std::move(pixels);
    m_decode = nullptr;
}

void Texture::Write(int x, int y, const Pixels& patch) {
    // A decode after the write would replace the patch.
    Contents();
    const bool fits = x >= 0 && y >= 0 && x + patch.width <= Width() && y + patch.height <= Height();
    if (!fits || patch.format != m_pixels.format || m_pixels.bytes.empty())
        throw PictureError("the patch does not fit the texture");

    ++m_revision;
    for (int row = 0; row < patch.height; ++row) {
        std::copy_n(patch.bytes.data() + patch.OffsetOf(0, row), patch.OffsetOf(0, 1),
                    m_pixels.bytes.data() + m_pixels.OffsetOf(x, y + row));
        m_rowRevisions[y + row] = m_revision;
    }
}

Texture::Rows Texture::RowsChangedSince(std::uint64_t revision) const {
    // With row 2 written at revision 2 and row 5 at revision 3, asking since 1 gives 2 up to 6,
    // untouched rows between included. When nothing is newer, `first` equals `end`.
    Rows rows{0, int(m_rowRevisions.size())};
    while (rows.first < rows.end && m_rowRevisions[rows.first] <= revision)
        ++rows.first;
    while (rows.first < rows.end && m_rowRevisions[rows.end - 1] <= revision)
        --rows.end;
    return rows;
}

} // namespace platform
