#pragma once

#include <deque>

#include "platform/cloud/cloud_database.h"
#include "platform/cloud/connect.h"
#include "platform/cloud/stand_ins/cloud_presenter.h"
#include "platform/device/folders.h"
#include "platform/device/system_info.h"
#include "server/embedded/embedded_server.h"
#include "support/world_test.h"

namespace platform {

/// Answers each dialog as the test has told it to, a frame later.
class ScriptedPresenter final : public CloudPresenter {
public:
    bool confirmsPurchases = true;
    int purchaseDialogs = 0;
    AdOutcome adOutcome = AdOutcome::Finished;
    std::deque<SignInForm> signInForms;
    std::vector<std::string> signInProblems;

    Task<bool> ConfirmTestPurchase(Product /*product*/) override {
        ++purchaseDialogs;
        co_await NextFrame();
        co_return confirmsPurchases;
    }

    Task<AdOutcome> ShowTestAdvertisement(AdRequest /*request*/) override {
        co_await NextFrame();
        co_return adOutcome;
    }

    Task<std::optional<SignInForm>> AskSignIn(std::string problem) override {
        signInProblems.push_back(problem);
        co_await NextFrame();
        if (signInForms.empty())
            co_return std::nullopt;
        SignInForm form = signInForms.front();
        signInForms.pop_front();
        co_return form;
    }
};

/// A device connected to an embedded server.
class CloudTest : public WorldTest {
protected:
    CloudTest() { StartAs("ann"); }
    ~CloudTest() override { DestroyWorld(); }

    /// Starts the program anew on the device of that name.
    void StartAs(const std::string& device) {
        RestartWorld();
        InstallService<Folders>(m_folder.Path() / device);
        ConnectToLocalServer(m_server);
        auto presenter = std::make_unique<ScriptedPresenter>();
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
