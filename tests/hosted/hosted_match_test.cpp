#include <thread>

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "support/process.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Real game processes on a real server.
class HostedMatch : public testing::Test {
protected:
    static std::string Program(std::string_view name) { return ProgramFolder().parent_path() / "bin" / name; }
    fs::path File(std::string_view name) const { return m_folder.Path() / name; }

    Node WaitForFile(std::string_view name) const {
        using namespace std::chrono_literals;
        for (auto waited = 0ms; waited < 120s && !exists(File(name)); waited += 20ms)
            std::this_thread::sleep_for(20ms);
        return LoadYaml(File(name));
    }

    /// It reports when the match has begun, and again once a silent peer must have been given up.
    Process Play(const std::string& player) const {
        const fs::path script = File(player + ".drive");
        WriteFileAtomically(script,
                            fmt::format("match team_deathmatch\nrun 0.5\nreport {0}.begun\nrun 14\nreport {0}.later\n",
                                        File(player).string()));
        return Process({Program("stormvale-drive"), "--skip-tutorial", "--settings", File("server/client.yaml"),
                        "--seed", std::to_string(player.front()), script});
    }

    TemporaryFolder m_folder;
};

TEST_F(HostedMatch, TwoGamesShareARoomAndOneCarriesOnWhenItsMasterIsKilled) {
    const Process server({Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
    WaitForFile("server/client.yaml");
    Process ann = Play("ann");
    Process bob = Play("bob");

    const Node annBegun = WaitForFile("ann.begun");
    const Node bobBegun = WaitForFile("bob.begun");
    ASSERT_EQ(annBegun["room"]["players"].AsInteger(), 2);
    for (const char* figure : {"name", "seed", "level", "timer_end"})
        EXPECT_EQ(WriteJson(annBegun["room"][figure]), WriteJson(bobBegun["room"][figure])) << figure;
    EXPECT_NE(annBegun["room"]["timer_end"].AsInteger(), 0);
    EXPECT_EQ(annBegun["characters"].AsInteger(), 10);
    EXPECT_EQ(bobBegun["characters"].AsInteger(), 10);

    const bool isAnnMaster = annBegun["room"]["is_master"].AsBool();
    ASSERT_NE(bobBegun["room"]["is_master"].AsBool(), isAnnMaster);
    (isAnnMaster ? ann : bob).End(SIGKILL);

    const Node room = WaitForFile(isAnnMaster ? "bob.later" : "ann.later")["room"];
    EXPECT_TRUE(room["is_master"].AsBool());
    EXPECT_FALSE(room["is_offline"].AsBool());
    EXPECT_EQ(room["players"].AsInteger(), 1);
    EXPECT_EQ(room["timer_end"].AsInteger(), annBegun["room"]["timer_end"].AsInteger());
    EXPECT_NEAR(room["seconds_left"].AsNumber(), annBegun["room"]["seconds_left"].AsNumber() - 14, 2);
    EXPECT_EQ((isAnnMaster ? bob : ann).Wait(), 0);
}

} // namespace
} // namespace platform
