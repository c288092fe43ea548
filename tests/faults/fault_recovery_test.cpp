#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "support/process.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// One player's data folder, played by real game processes that are killed, starved of disk or given damaged files.
class FaultRecovery : public testing::Test {
protected:
    static std::string Drive() { return ProgramFolder().parent_path() / "bin" / "stormvale-drive"; }
    fs::path File(std::string_view name) const { return m_folder.Path() / name; }
    fs::path Data() const { return File("data"); }
    fs::path SessionFile() const { return Data() / "game_data.cdata"; }

    std::vector<std::string> Game(const std::string& name, const std::string& lines, bool skipTutorial = true) const {
        const fs::path script = File(name + ".drive");
        WriteFileAtomically(script, lines);
        std::vector<std::string> arguments{Drive(), "--data-dir", Data()};
        if (skipTutorial)
            arguments.emplace_back("--skip-tutorial");
        arguments.emplace_back(script);
        return arguments;
    }

    /// A start into the main menu, which reports and quits; the status of the process.
    int StartAndReport(const std::string& name) const {
        return Process(Game(name, fmt::format("dismiss 60\nrun 1\nreport {}\n", File(name + ".json").string()),
                            /*skipTutorial=*/false))
            .Wait();
    }

    Node Report(const std::string& name) const { return LoadYaml(File(name + ".json")); }

    /// Matches played to their results, one after another, until the process is ended.
    std::string Matches() const {
        std::string lines = "dismiss 60\n";
        for (const char* mode : {"duel", "free_for_all", "team_rounds", "duel", "free_for_all", "team_rounds"})
            lines += fmt::format("match {}\nautoplay\nfinish 600\ndismiss 60\n", mode);
        return lines;
    }

    static double Experience(const Node& report) { return report["xp"].AsNumber(); }

    /// A first duel played to its result, so that the profile has something to keep.
    void PlayAFirstDuel() const {
        ASSERT_EQ(Process(Game("first", "dismiss 60\nmatch duel\nautoplay\nfinish 600\nwait MainMenuScreen\n")).Wait(),
                  0);
    }

    /// A game that the full-disk library starves of room in the data folder for as long as FLAG exists. It reports from
    /// the main menu (see `WaitForTheMenu`), plays a duel and quits from the lobby. Its output goes to LOG, if one is
    /// given.
    Process PlayOnAFullDisk(const fs::path& flag, const std::optional<fs::path>& log = std::nullopt) const {
        std::vector<std::string> arguments;
        if (log)
            arguments = {"sh", "-c", fmt::format("exec \"$@\" >{} 2>&1", log->string()), "sh"};
        arguments.insert(arguments.end(), {"env", fmt::format("LD_PRELOAD={}", FULL_DISK_SHIM),
                                           fmt::format("STORMVALE_FULL_DISK_FOLDER={}", Data().string()),
                                           fmt::format("STORMVALE_FULL_DISK_FLAG={}", flag.string())});
        const std::vector<std::string> game =
            Game("full", fmt::format("allow disk is full\nallow Cannot write\ndismiss 60\nreport {}\nrun 1\n"
                                     "match duel\nautoplay\nfinish 600\ndismiss 60\nrun 1\n",
                                     File("menu.json").string()));
        arguments.insert(arguments.end(), game.begin(), game.end());
        return Process(arguments);
    }

    /// Waits up to a minute for the game of `PlayOnAFullDisk` to report from the main menu.
    void WaitForTheMenu() const {
        for (auto waited = 0ms; waited < 60s && !exists(File("menu.json")); waited += 10ms)
            std::this_thread::sleep_for(10ms);
    }

    TemporaryFolder m_folder;
};

TEST_F(FaultRecovery, AGameKilledAtFiftyMomentsAlwaysStartsAgainWithAllThatItsServerAcknowledged) {
    ASSERT_EQ(Process(Game("first", Matches().substr(0, Matches().find("match", 30)))).Wait(), 0);
    ASSERT_EQ(StartAndReport("start"), 0);
    double kept = Experience(Report("start"));
    const double first = kept;

    std::mt19937 random(2026);
    std::uniform_int_distribution<int> killAfterMs(50, 4000);
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill));
        {
            Process game(Game("play", Matches()));
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
            game.End(SIGKILL);
        }
        ASSERT_EQ(StartAndReport("after"), 0) << "the start after the kill reaches the main menu without an error";
        const double now = Experience(Report("after"));
        EXPECT_GE(now, kept) << "experience that the server had taken stays";
        kept = now;
        EXPECT_FALSE(exists(fs::path(SessionFile()) += ".damaged")) << "a kill never leaves a half-written session";
    }
    EXPECT_GT(kept, first) << "some matches were finished between the kills";
}

TEST_F(FaultRecovery, ADiskThatFillsUpInPlayLosesNothingThatWasKept) {
    ASSERT_NO_FATAL_FAILURE(PlayAFirstDuel());
    ASSERT_EQ(StartAndReport("before"), 0);
    const double before = Experience(Report("before"));
    const std::string session = ReadFile(SessionFile()).value();

    // The disk is full from the main menu on: a match is played, its result cannot be kept, and the game cannot save as
    // it quits.
    const fs::path full = File("disk_is_full");
    Process playing = PlayOnAFullDisk(full);
    WaitForTheMenu();
    WriteFileAtomically(full, "");
    EXPECT_EQ(playing.Wait(), 0) << "the match is played to its result and back to the lobby";
    EXPECT_EQ(ReadFile(SessionFile()).value(), session) << "what could not be written leaves the old session whole";

    fs::remove(full);
    ASSERT_EQ(StartAndReport("after"), 0);
    EXPECT_GE(Experience(Report("after")), before);
}

TEST_F(FaultRecovery, AGameStartedOnAFullDiskReachesTheLobbyAndSavesAgainOnceThereIsRoom) {
    ASSERT_NO_FATAL_FAILURE(PlayAFirstDuel());
    ASSERT_EQ(StartAndReport("before"), 0);
    const double before = Experience(Report("before"));
    const std::string session = ReadFile(SessionFile()).value();

    // The disk is full before the game starts, and gets room again once the main menu is up; a match is played then.
    const fs::path full = File("disk_is_full");
    WriteFileAtomically(full, "");
    const fs::path log = File("full.log");
    Process playing = PlayOnAFullDisk(full, log);
    WaitForTheMenu();
    EXPECT_EQ(ReadFile(SessionFile()).value(), session) << "nothing was written while the disk was full";
    fs::remove(full);
    EXPECT_EQ(playing.Wait(), 0) << "the game reached the main menu and played its match";
    EXPECT_EQ(Experience(Report("menu")), before) << "the lobby shows what was kept";
    EXPECT_THAT(ReadFile(log).value_or(""), testing::HasSubstr("nothing can be saved until there is room"));
    EXPECT_NE(ReadFile(SessionFile()).value(), session) << "the session is saved again as the game quits";

    ASSERT_EQ(StartAndReport("after"), 0);
    EXPECT_GT(Experience(Report("after")), before) << "the match played after the disk had room is kept";
}

TEST_F(FaultRecovery, ADamagedSessionIsSetAsideAndTheServerGivesBackTheProfile) {
    ASSERT_NO_FATAL_FAILURE(PlayAFirstDuel());
    ASSERT_EQ(StartAndReport("before"), 0);
    const double before = Experience(Report("before"));
    ASSERT_GT(before, 0);

    const std::vector<std::pair<std::string, std::string>> damages{
        {"cut short", ReadFile(SessionFile()).value().substr(0, 100)},
        {"noise", std::string(3000, '\x9c')},
        {"empty", ""},
    };
    for (const auto& [what, content] : damages) {
        SCOPED_TRACE(what);
        WriteFileAtomically(SessionFile(), content);
        ASSERT_EQ(StartAndReport("after"), 0) << "the start reaches the main menu";
        EXPECT_EQ(Experience(Report("after")), before);
        EXPECT_TRUE(exists(fs::path(SessionFile()) += ".damaged")) << "the damaged file is kept aside";
    }
}

} // namespace
} // namespace platform
