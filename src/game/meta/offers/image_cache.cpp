#include "game/meta/api/image_cache.h"

#include <future>

#include "platform/base/files.h"
#include "platform/base/waits.h"
#include "platform/cloud/api_client.h"
#include "platform/device/folders.h"
#include "platform/render/picture_cache.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

constexpr int k_maxAttempts = 3;

/// The name comes from the server, and must not lead out of the cache's folder.
bool IsPlainFileName(std::string_view name) {
    using namespace std::string_view_literals;
    return !IsBlank(name) && name != "." && name.find_first_of("/\\\0"sv) == name.npos && name.find("..") == name.npos;
}

std::filesystem::path FileOf(std::string_view imageName) {
    return Service<Folders>().Data() / "ImageCache" / imageName;
}

/// Rasterising a picture, an SVG above all, can take longer than a frame, so it runs on a thread of its own; and
/// since a stepped run waits for it, an SVG is rasterised once and read back from the cache folder at later starts.
std::future<Pixels> DecodeOnAThread(std::string bytes) {
    return std::async(std::launch::async, [bytes = std::move(bytes), cache = Service<Folders>().Cache()] {
        return DecodePictureCachedIn(cache, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    });
}

void MarkAsLoaded(ImageCache::HandlerLoader& handler, const Sprite& sprite) {
    handler.loadedSprite = &sprite;
    handler.onLoadedEvent.RaiseAndClear(sprite);
}

} // namespace

ImageCache::HandlerLoader& ImageCache::GetImage(std::string_view imageName) {
    if (const auto known = std::ranges::find(m_handlers, imageName, &HandlerLoader::imageName);
        known != m_handlers.end())
        return **known;
    HandlerLoader& handler = *m_handlers.emplace_back(std::make_unique<HandlerLoader>());
    handler.imageName = imageName;
    handler.failedToLoad = !IsPlainFileName(imageName);
    if (!handler.failedToLoad)
        Load(&handler);
    return handler;
}

bool ImageCache::ImageExists(std::string_view imageName) const {
    std::error_code unreadable;
    return IsPlainFileName(imageName) && std::filesystem::exists(FileOf(imageName), unreadable);
}

void ImageCache::TryRemoveLoaderHandlerOfImageName(std::string_view imageName) {
    if (const auto known = std::ranges::find(m_handlers, imageName, &HandlerLoader::imageName);
        known != m_handlers.end())
        m_handlers.erase(known);
}

Task<> ImageCache::Load(Ref<HandlerLoader> handler) {
    const std::string name = handler->imageName;
    co_await Until([&] { return HasTurn(handler); });
    if (!handler)
        co_return;
    const Sprite* kept = co_await LoadFromFile(name);
    if (!handler)
        co_return;
    if (kept)
        co_return MarkAsLoaded(*handler, *kept);

    while (handler->attemptsToLoad < k_maxAttempts) {
        const HttpResponse response = co_await Service<ApiClient>().DownloadPicture(name);
        if (!handler)
            co_return;
        const Sprite* sprite = response.Succeeded() ? co_await Decode(name, response.body) : nullptr;
        if (!handler)
            co_return;
        if (sprite) {
            RunLogged("ImageCache", [&] { WriteFileAtomically(FileOf(name), response.body); });
            co_return MarkAsLoaded(*handler, *sprite);
        }
        ++handler->attemptsToLoad;
        LogInfo("ImageCache::failed downloading image from url: {} attempt[{}]", name, handler->attemptsToLoad);
    }
    handler->failedToLoad = true;
}

/// A picture waits until the one before it has had its first attempt.
bool ImageCache::HasTurn(const HandlerLoader* handler) const {
    const auto place = std::ranges::find(m_handlers, handler, &std::unique_ptr<HandlerLoader>::get);
    if (place == m_handlers.begin() || place == m_handlers.end())
        return true;
    const HandlerLoader& before = **std::prev(place);
    return before.loadedSprite || before.failedToLoad || before.attemptsToLoad > 0;
}

Task<const Sprite*> ImageCache::LoadFromFile(std::string imageName) {
    std::optional<std::string> bytes = ReadFile(FileOf(imageName));
    const Sprite* sprite = bytes ? co_await Decode(imageName, *bytes) : nullptr;
    if (bytes && !sprite) {
        LogInfo("ImageCache::failed downloading image from filePath: {}", FileOf(imageName).string());
        std::error_code stays;
        std::filesystem::remove(FileOf(imageName), stays);
    }
    co_return sprite;
}

Task<const Sprite*> ImageCache::Decode(std::string imageName, std::string bytes) {
    if (const auto kept = m_textures.find(imageName); kept != m_textures.end())
        co_return Sprite::Of(kept->second.get());
    std::future<Pixels> decoding = DecodeOnAThread(std::move(bytes));
    // A stepped run takes the picture in the same frame every time; at real time the frames go on meanwhile.
    if (!World::Get().GetClock().IsRealTime())
        decoding.wait();
    co_await Until([&] { return IsReady(decoding); });
    std::shared_ptr<Texture> texture;
    try {
        texture = std::make_shared<Texture>(decoding.get());
    } catch (const PictureError&) {
        co_return nullptr;
    }
    texture->SetName(imageName);
    // Another load of the same picture may have finished first.
    std::shared_ptr<const Texture>& kept = m_textures[imageName];
    if (!kept)
        kept = std::move(texture);
    co_return Sprite::Of(kept.get());
}

} // namespace game
