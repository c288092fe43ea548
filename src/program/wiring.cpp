/*
 * Prepares a world in a fixed order: folders, settings, engine, game, and last the connection to a
 * hosted or an embedded server.
 */
#include "program/wiring.h"

#include "game/module.h"
#include "platform/cloud/connect.h"
#include "platform/device/folders.h"
#include "platform/device/launch_settings.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"

namespace program {

using namespace platform;

namespace {

void ApplySettings(const Options& options) {
    LaunchSettings& settings = Service<LaunchSettings>();
    // The file comes first, so that the input and language from the command line override it.
    if (!options.settingsFile.empty())
        settings.Apply(options.settingsFile);
    if (!options.input.empty())
        settings.Set("input", options.input);
    if (!options.language.empty())
        settings.Set("language", options.language);

    Service<Screen>().SetSize(options.display.width, options.display.height);
    // Read after the file is applied, so that insets given there count.
    Service<Screen>().SetSafeAreaInsets(settings.Get<Vector4>("safeAreaInsets"));
}

} // namespace

void Wiring::SetUp(const Options& options) {
    // Installed first, since Connect takes the embedded server's data folder from this service.
    InstallService<Folders>(options.dataFolder.empty() ? Folders::OfUser("stormvale") : Folders(options.dataFolder));
    ApplySettings(options);
    SetUpEngine();
    game::RegisterGame();
    Connect();
}

void Wiring::Connect() {
    if (IsHostedServerSet()) {
        ConnectToHostedServer();
        return;
    }
    // Made only once; later worlds connect to the same server, and its settings are not built
    // again.
    if (!m_server) {
        const server::BackendSettings settings{.dataFolder = Service<Folders>().Data() / "server"};
        m_server = std::make_unique<server::EmbeddedServer>(settings, World::Get().GetClock());
    }
    ConnectToLocalServer(*m_server);
}

} // namespace program
