/*
 * Gives each test a world wired to a server that lives in the fixture. StartAs replaces the world
 * but keeps the server and the temporary folder, so one run can meet what an earlier one stored,
 * from the same device or another.
 */
#pragma once

#include "platform/cloud/cloud_database.h"
#include "platform/cloud/connect.h"
#include "platform/device/folders.h"
#include "platform/device/system_info.h"
#include "server/embedded/embedded_server.h"
#include "support/scripted_presenter.h"
#include "support/world_test.h"

namespace platform {

/// A device connected to an embedded server.
class CloudTest : public WorldTest {
protected:
    CloudTest() { StartAs("ann"); }
    // Members are destroyed after this body, so the world goes while its server still exists.
    ~CloudTest() override { DestroyWorld(); }

    /// Starts the program anew on the device of that name.
    void StartAs(const std::string& device) {
        RestartWorld();
        InstallService<Folders>(m_folder.Path() / device);
        ConnectToLocalServer(m_server);
        auto presenter = std::make_unique<ScriptedPresenter>();
        // Taken before the move, which empties the unique_ptr.
        m_presenter = presenter.get();
        Service<CloudDialogs>().presenter = std::move(presenter);
    }

    static CloudDatabase& Database() { return Service<CloudDatabase>(); }
    static DatabasePath Variable(const std::string& name) { return {"UsersProfiles", "ann", name}; }
    void LinkProfile(const std::string& profileId = "ann") {
        Await(Database().Write({"AccountsIds", DeviceId()}, profileId));
    }

    TemporaryFolder m_folder;
    server::EmbeddedServer m_server{{.dataFolder = m_folder.Path() / "server"}, GetClock()};
    ScriptedPresenter* m_presenter = nullptr;
};

} // namespace platform
