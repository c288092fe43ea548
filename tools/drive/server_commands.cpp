#include "game/backend/api/backend_provider.h"
#include "platform/cloud/cloud_database.h"
#include "platform/device/folders.h"
#include "platform/device/system_info.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace platform;

namespace {

void SteerServer(Driver& driver, Arguments& arguments) {
    server::EmbeddedServer& server = driver.EmbeddedServer();
    const std::string_view order = arguments.Word();
    if (order == "down" || order == "up")
        server.SetReachable(order == "up");
    else if (order == "ban")
        Service<CloudDatabase>().Write({game::BackendDatabaseTables::k_BannedDevicesIds, DeviceId()}, true);
    else if (order == "values")
        WriteFileAtomically(Service<Folders>().Data() / "server" / "remote_config.yaml", arguments.Rest());
    else
        throw CommandError("expected down, up, ban or values");
}

} // namespace

void AddServerCommands(Driver& driver) {
    driver.AddCommand("server", SteerServer);
}

} // namespace tools
