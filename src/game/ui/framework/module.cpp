#include "game/ui/framework/module.h"

#include "game/ui/framework/ui_manager.h"

namespace game {

void RegisterUIFramework(Registry& registry) {
    registry.AddAssets<UIManagerConfig, ImageCacheConfig>();
    registry.AddComponents<UIManager, LobbyBackground>();
}

} // namespace game
