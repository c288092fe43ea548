#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "server/host/test_client.h"
#include "support/process.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using platform::Process;
using Arguments = std::vector<std::string>;

class ServerProgram : public testing::Test {
protected:
    Arguments Command(const Arguments& more) const {
        Arguments command{platform::ProgramFolder().parent_path() / "bin" / "stormvale-server", "--data-dir",
                          m_folder.Path()};
        command.insert(command.end(), more.begin(), more.end());
        return command;
    }

    void Start(Arguments options = {}) {
        options.insert(options.end(), {"--port", "0"});
        fs::remove(m_clientFile);
        m_server.emplace(Command(options));
        for (int waited = 0; waited < 3000 && !exists(m_clientFile); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_client = platform::LoadYaml(m_clientFile);
    }

    TestClient Ann(const fs::path& certificate = {}) const {
        return {platform::MakeNetworkTransport({m_client["apiAddress"].AsText(), certificate}), "ann",
                m_client["apiKey"].AsText()};
    }

    platform::TemporaryFolder m_folder;
    fs::path m_clientFile = m_folder.Path() / "client.yaml";
    Node m_client;
    std::optional<Process> m_server;
};

TEST_F(ServerProgram, AnAcknowledgedWriteSurvivesAKill) {
    constexpr int64_t ticks = 638'712'345'678'901'237;
    Start();
    const std::string apiKey = m_client["apiKey"].AsText();
    Ann().Link("ann-device", "ann");
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Served(Ann().Set("LastUpdatedTime", ticks + round)));
        m_server->End(SIGKILL);
        EXPECT_FALSE(Ann().Get("hello").Answered());
        Start();
        EXPECT_EQ(JsonOf(Ann().Get("ann", "LastUpdatedTime")).AsInteger(), ticks + round);
    }
    EXPECT_EQ(m_client["apiKey"].AsText(), apiKey);
    for (const auto& file : fs::directory_iterator(m_folder.Path()))
        EXPECT_EQ(file.status().permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << file;
    EXPECT_EQ(m_server->End(SIGTERM), 0);
}

TEST_F(ServerProgram, TheOperatorBansWhileItRuns) {
    Start();
    Ann().Link("ann-device", "ann");
    EXPECT_EQ(Process(Command({"ban", "ann"})).Wait(), 0);
    EXPECT_EQ(Ann().Read({"BannedDevicesIds", "ann-device"}).body, "true");
    EXPECT_EQ(Process(Command({"unban", "ann-device"})).Wait(), 0);
    EXPECT_EQ(Ann().Read({"BannedDevicesIds", "ann-device"}).body, "false");
    EXPECT_NE(Process(Command({"ban", "nobody"})).Wait(), 0);
}

TEST_F(ServerProgram, ClientsVerifyItsCertificate) {
    const fs::path certificate = m_folder.Path() / "certificate.pem";
    const fs::path key = m_folder.Path() / "key.pem";
    ASSERT_EQ(Process({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=test", "-addext",
                       "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate})
                  .Wait(),
              0);
    Start({"--tls-certificate", certificate, "--tls-key", key});
    EXPECT_TRUE(Served(Ann(certificate).Link("ann-device", "ann")));
    EXPECT_FALSE(Ann().Get("hello").Answered());
}

} // namespace
} // namespace server
