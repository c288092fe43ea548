#pragma once

#include <set>

#include "game/app/api/session.h"
#include "game/core/time/time_provider.h"
#include "game/data/api/entity_libary_config.h"
#include "game/support/game_test.h"
#include "support/scripted_presenter.h"

namespace game {

/// Players who start the game on devices of their own, all on one server.
class PlayerTest : public GameTest {
protected:
    /// Quits whatever runs, and starts that device's game as far as its profile and the services on it.
    void Play(std::string_view device = "phone");
    /// Starts the whole game and a match of that mode, up to where the fight is on.
    void PlayMatch(const std::string& modeId);
    /// Signs in to an account, which is made on first use, and waits for the switch.
    void SignIn(const std::string& account);
    /// Lets writes and their stamps arrive.
    void Settle() { RunFrames(10); }
    void Pass(Ticks duration);

    static GameCoreHandle& Hub() { return Game::CoreHandle(); }
    static Ticks Now() { return Hub().NtpTimeProvider().Now(); }
    static IEntityLibaryConfig& Catalog() { return *Game::Config().entityLibary; }
    static const ItemConfig& Item(std::string_view id) { return RequireAsset<ItemConfig>(id); }

    ScriptedPresenter* m_dialogs = nullptr;

private:
    std::set<std::string> m_accounts;
};

} // namespace game
