/*
 * Gives the rest of the program static access to the config, the hub and a few services. The
 * config and the hub share one GameRoots service, made on first need, and SetGameCoreHandle must
 * have run before CoreHandle is used.
 */
#include "game/app/api/game.h"

#include "game/app/api/application_state_context.h"
#include "game/app/api/localization.h"

namespace game {
namespace {

struct GameRoots {
    IConfig* config = nullptr;
    Ref<GameCoreHandle> hub;
};

/// On the first question only, so that the making stays out of every later one.
[[gnu::noinline]] GameRoots& MakeRoots() {
    return Service<GameRoots>();
}

GameRoots& Roots() {
    GameRoots* roots = FindService<GameRoots>();
    return roots ? *roots : MakeRoots();
}

} // namespace

IConfig& Game::Config() {
    // A reference to the stored pointer, so the assignment below fills the cache for later calls.
    IConfig*& config = Roots().config;
    if (!config)
        config = &RequireAsset<game::Config>("Config");
    return *config;
}

GameCoreHandle& Game::CoreHandle() {
    return *Roots().hub;
}

bool Game::HasCoreHandle() {
    return FindCoreHandle() != nullptr;
}

GameCoreHandle* Game::FindCoreHandle() {
    // Asks without making the roots, so a mere check has no side effect.
    const GameRoots* roots = FindService<GameRoots>();
    return roots ? roots->hub.Get() : nullptr;
}

void Game::SetGameCoreHandle(GameCoreHandle& hub) {
    Roots().hub = &hub;
}

ApplicationStateContext& Game::State() {
    return Service<ApplicationStateContext>();
}

Localization& Game::Localization() {
    return Service<game::Localization>();
}

} // namespace game
