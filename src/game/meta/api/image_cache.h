#pragma once

#include "game/data/api/item_config.h"

namespace game {

/// The pictures that the remote configuration names. Each is downloaded once, one after another, and kept in a file.
class ImageCache final : public Tracked {
public:
    /// One picture. Look at `loadedSprite` first: the event is raised only once.
    struct HandlerLoader final : Tracked {
        Event<const Sprite&> onLoadedEvent;
        std::string imageName;
        const Sprite* loadedSprite = nullptr;
        int attemptsToLoad = 0;
        bool failedToLoad = false;
    };

    static ImageCache& Instance() { return Service<ImageCache>(); }

    HandlerLoader& GetImage(std::string_view imageName);
    bool ImageExists(std::string_view imageName) const;
    /// Drops its listeners and its download; the next request starts afresh.
    void TryRemoveLoaderHandlerOfImageName(std::string_view imageName);

private:
    Task<> Load(Ref<HandlerLoader> handler);
    bool HasTurn(const HandlerLoader* handler) const;
    Task<const Sprite*> LoadFromFile(std::string imageName);
    /// Decodes on another thread; the frames go on meanwhile.
    Task<const Sprite*> Decode(std::string imageName, std::string bytes);

    std::vector<std::unique_ptr<HandlerLoader>> m_handlers;
    /// Kept for the run, because a closing window may still be drawing one.
    TextMap<std::shared_ptr<const Texture>> m_textures;
};

} // namespace game
