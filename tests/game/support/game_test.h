#pragma once

#include "game/app/api/game.h"
#include "platform/base/files.h"
#include "program/wiring.h"
#include "support/world_test.h"

namespace game {

/// A world with the engine, the game's classes and assets, a fresh data folder and an embedded server. The game itself
/// is not running until a test launches it.
class GameTest : public WorldTest {
protected:
    GameTest();
    ~GameTest() override;

    server::EmbeddedServer& Server() { return *m_wiring.EmbeddedServer(); }
    const std::filesystem::path& DataFolder() const { return m_folder.Path(); }

    /// A hub that has only its `Loop`; `Provide` whatever else the code under test needs.
    GameCoreHandle& MakeBareHub();
    /// Runs the whole start-up, until the lobby state is entered. A new player would go on into the tutorial, unless
    /// that is skipped.
    void LaunchToLobby(bool skipTutorial = true);
    /// Quits, and sets up a new world on the same data folder and server.
    void Restart();
    /// Likewise, but as another device, with a data folder of its own.
    void RestartAs(std::string_view device, const std::filesystem::path& settingsFile = {});

private:
    TemporaryFolder m_folder;
    program::Wiring m_wiring;
};

} // namespace game
