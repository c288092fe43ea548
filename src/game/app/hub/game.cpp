#include "game/app/api/game.h"

#include "game/app/api/application_state_context.h"
#include "game/app/api/localization.h"

namespace game {
namespace {

struct GameRoots {
    IConfig* config = nullptr;
    Ref<GameCoreHandle> hub;
};

} // namespace

IConfig& Game::Config() {
    IConfig*& config = Service<GameRoots>().config;
    if (!config)
        config = &RequireAsset<game::Config>("Config");
    return *config;
}

GameCoreHandle& Game::CoreHandle() {
    return *Service<GameRoots>().hub;
}

bool Game::HasCoreHandle() {
    return FindCoreHandle() != nullptr;
}

GameCoreHandle* Game::FindCoreHandle() {
    const GameRoots* roots = FindService<GameRoots>();
    return roots ? roots->hub.Get() : nullptr;
}

void Game::SetGameCoreHandle(GameCoreHandle& hub) {
    Service<GameRoots>().hub = &hub;
}

ApplicationStateContext& Game::State() {
    return Service<ApplicationStateContext>();
}

Localization& Game::Localization() {
    return Service<game::Localization>();
}

} // namespace game
