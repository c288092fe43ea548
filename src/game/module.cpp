/*
 * Puts the game together: one function passes a single registry through the registration of each
 * module, from the core to the store screens, and the other starts play by loading a scene.
 * Registration comes first, so that the classes are known when that scene loads.
 */
#include "game/module.h"

#include "game/ai/module.h"
#include "game/app/api/game.h"
#include "game/app/module.h"
#include "game/backend/module.h"
#include "game/character/combat/module.h"
#include "game/character/core/module.h"
#include "game/character/motion/module.h"
#include "game/core/module.h"
#include "game/data/module.h"
#include "game/match/module.h"
#include "game/meta/module.h"
#include "game/multiplayer/module.h"
#include "game/profile/module.h"
#include "game/ui/collection/module.h"
#include "game/ui/framework/module.h"
#include "game/ui/hud/module.h"
#include "game/ui/lobby/module.h"
#include "game/ui/match/module.h"
#include "game/ui/store/module.h"
#include "game/world/module.h"
#include "platform/scene/scenes.h"

namespace game {

void RegisterGame() {
    Registry& registry = World::Get().Types();
    // A new module needs its own call in this list, or its classes stay out of the registry.
    RegisterCore(registry);
    RegisterApp(registry);
    RegisterBackend(registry);
    RegisterProfile(registry);
    RegisterData(registry);
    RegisterMultiplayer(registry);
    RegisterMatch(registry);
    RegisterCharacterCore(registry);
    RegisterCharacterMotion(registry);
    RegisterCharacterCombat(registry);
    RegisterWorld(registry);
    RegisterAI(registry);
    RegisterMeta(registry);
    RegisterUIFramework(registry);
    RegisterUIHud(registry);
    RegisterUIMatch(registry);
    RegisterUILobby(registry);
    RegisterUICollection(registry);
    RegisterUIStore(registry);
}

void LaunchGame() {
    // The scene is named by the game's config, which must therefore be available before this call.
    Service<Scenes>().LoadNow(Game::Config().launcherScene);
}

} // namespace game
