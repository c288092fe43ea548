/*
 * Decodes pictures and keeps the pixels of each SVG on disk, so that a later call with the same
 * bytes and scale copies them back. An entry is named by a hash of all that goes into it, so a
 * changed drawing gets another name instead of a stale result. An entry that does not hold what
 * its header says is decoded and written again. Other formats go straight to the decoder.
 */
#include "platform/render/picture_cache.h"

#include <cstring>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/folders.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

/// Raised whenever the way of drawing or keeping pictures changes, so that no start reads another's.
constexpr std::string_view k_version = "1";

// Stands before the pixels in an entry, in the machine's own byte order, since it is copied in and
// out as raw memory.
struct Header {
    std::int32_t width;
    std::int32_t height;
};

// Looks at the first 1024 bytes only; an SVG whose root comes later is still decoded, but not
// kept.
bool IsSvg(std::span<const std::uint8_t> encoded) {
    const std::string_view text(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return text.substr(0, 1024).find("<svg") != std::string_view::npos;
}

std::filesystem::path EntryFor(const std::filesystem::path& cacheFolder, std::span<const std::uint8_t> encoded,
                               float svgScale) {
    std::string key(k_version);
    // The raw bytes of the scale are hashed, so scales of 1 and 1.5 get separate entries.
    key.append(reinterpret_cast<const char*>(&svgScale), sizeof svgScale);
    key.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return cacheFolder / "pictures" / (ToHex(Sha256(key)) + ".rgba");
}

/// Mapped rather than read, since the pixels are copied out of it once.
std::optional<Pixels> Read(const std::filesystem::path& entry) {
    const MappedFile file(entry);
    const std::string_view bytes = file.Bytes();
    Header header{};
    if (bytes.size() < sizeof header)
        return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    // Must come before `Blank`, where a negative side could turn into a huge unsigned size.
    if (header.width <= 0 || header.height <= 0)
        return std::nullopt;
    Pixels pixels = Pixels::Blank(header.width, header.height);
    // An entry of 2 x 3 pixels has exactly 8 + 24 = 32 bytes. Any other length is turned down
    // here, before the copy could run past the end.
    if (bytes.size() != sizeof header + pixels.bytes.size())
        return std::nullopt;
    std::memcpy(pixels.bytes.data(), bytes.data() + sizeof header, pixels.bytes.size());
    return pixels;
}

void Write(const std::filesystem::path& entry, const Pixels& pixels) {
    const Header header{pixels.width, pixels.height};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(pixels.bytes.data()), pixels.bytes.size());
    try {
        WriteFileAtomically(entry, bytes);
    } catch (const std::system_error& error) {
        // Only the next start is slower for it.
        LogWarning("a picture could not be kept in {}: {}", entry.string(), error.what());
    }
}

} // namespace

Pixels DecodePictureCached(std::span<const std::uint8_t> encoded, float svgScale) {
    if (const Folders* folders = FindService<Folders>())
        return DecodePictureCachedIn(folders->Cache(), encoded, svgScale);
    return DecodePicture(encoded, svgScale);
}

Pixels DecodePictureCachedIn(const std::filesystem::path& cacheFolder, std::span<const std::uint8_t> encoded,
                             float svgScale) {
    if (!IsSvg(encoded))
        return DecodePicture(encoded, svgScale);
    const std::filesystem::path entry = EntryFor(cacheFolder, encoded, svgScale);
    if (std::optional<Pixels> kept = Read(entry))
        return std::move(*kept);
    Pixels pixels = DecodePicture(encoded, svgScale);
    Write(entry, pixels);
    return pixels;
}

} // namespace platform
