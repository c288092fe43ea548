#include <algorithm>
#include <array>
#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "support/process.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::array<const char*, 4> k_players{"ann", "bob", "cat", "dan"};

/// Remote values under which four new players who ask at about the same time meet in one room, rather than with bots.
constexpr const char* k_meetingValues = "ai_low_battles_min: 0\nwaiting_min_time_br: 20\nwaiting_max_time_br: 25\n";

/// A death as one client learnt of it: who died, and who killed.
using Death = std::pair<int64_t, int64_t>;

/// Four real game processes, each with its own data folder, on one real server; bots play for the four players.
class FourGames : public testing::Test {
protected:
    static std::string Program(std::string_view name) { return ProgramFolder().parent_path() / "bin" / name; }
    fs::path File(std::string_view name) const { return m_folder.Path() / name; }

    /// The file once it is there; a game that ends without writing it stops the wait at once.
    Node WaitForFile(std::string_view name, std::chrono::seconds patience = 120s, Process* writer = nullptr) const {
        for (auto waited = 0ms; waited < patience && !exists(File(name)); waited += 50ms) {
            if (writer && writer->HasEnded() && !exists(File(name)))
                throw std::runtime_error(fmt::format("its game ended with status {} before {}", writer->Wait(), name));
            std::this_thread::sleep_for(50ms);
        }
        if (!exists(File(name)))
            throw std::runtime_error(fmt::format("no {} after {} s", name, patience.count()));
        return LoadYaml(File(name));
    }

    void StartServer() {
        create_directories(File("server"));
        WriteFileAtomically(File("server/remote_config.yaml"), k_meetingValues);
        m_server.emplace(
            std::vector<std::string>{Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
        WaitForFile("server/client.yaml");
        m_settings = File("server/client.yaml");
    }

    /// A relay between the games and the server's room port, 150 ms late each way with jitter, losing 5% each way; the
    /// games are handed settings that send their room traffic to it. The API stays direct.
    void StartRelay() {
        std::string settings = *ReadFile(File("server/client.yaml"));
        const std::string key = "roomsAddress: ";
        const auto start = settings.find(key) + key.size();
        const auto end = settings.find('\n', start);
        const std::string rooms = settings.substr(start, end - start);
        m_relay.emplace(std::vector<std::string>{Program("stormvale-relay"), "--to", rooms, "--delay-ms", "150",
                                                 "--jitter-ms", "50", "--loss", "0.05", "--seconds", "900",
                                                 "--port-file", File("relay.port")});
        WaitForFile("relay.port");
        const std::string relayed = "127.0.0.1:" + *ReadFile(File("relay.port"));
        ASSERT_NE(relayed, rooms);
        settings.replace(start, end - start, relayed);
        create_directories(File("relay"));
        WriteFileAtomically(File("relay/client.yaml"), settings);
        m_settings = File("relay/client.yaml");
    }

    /// `middle` runs between the report of the match's beginning and the finish.
    Process Play(const std::string& player, const std::string& mode, const std::string& middle = "") const {
        return Run(player, fmt::format("match {1}\nautoplay\nrun 1\nreport {0}.begun\n{2}finish 600\n"
                                       "report {0}.end\nwait MainMenuScreen\n",
                                       File(player).string(), mode, middle));
    }

    Process Run(const std::string& player, const std::string& lines) const {
        const fs::path script = File(player + ".drive");
        WriteFileAtomically(script, lines);
        return Process({Program("stormvale-drive"), "--skip-tutorial", "--data-dir", File(player + ".data"),
                        "--settings", m_settings, "--seed", std::to_string(player.front()), script});
    }

    static int64_t LocalId(const Node& report) {
        for (const Node& character : report["character_states"].Items())
            if (character["local"].AsBool())
                return character["id"].AsInteger();
        throw std::runtime_error("no local character");
    }

    static int64_t LocalTeam(const Node& report) {
        for (const Node& character : report["character_states"].Items())
            if (character["local"].AsBool())
                return character["team"].AsInteger();
        throw std::runtime_error("no local character");
    }

    /// Every death of the match, in an order that does not depend on when each client learnt of it.
    static std::vector<Death> Deaths(const Node& report) {
        std::vector<Death> deaths;
        for (const Node& death : report["deaths"].Items())
            deaths.emplace_back(death["victim"].AsInteger(), death["killer"].AsInteger());
        std::ranges::sort(deaths);
        return deaths;
    }

    /// Four games meet in one room, and each plays the match to its result and returns to the main menu.
    std::vector<Node> PlayTogether(const std::string& mode, std::vector<Node>& begun, bool throughRelay = false) {
        StartServer();
        if (throughRelay)
            StartRelay();
        std::vector<Process> games;
        for (const char* player : k_players)
            games.push_back(Play(player, mode));
        for (std::size_t index = 0; index < k_players.size(); ++index)
            begun.push_back(WaitForFile(fmt::format("{}.begun", k_players[index]), 120s, &games[index]));
        std::vector<Node> ends;
        for (std::size_t index = 0; index < k_players.size(); ++index)
            ends.push_back(WaitForFile(fmt::format("{}.end", k_players[index]), 600s, &games[index]));
        for (Process& game : games)
            EXPECT_EQ(game.Wait(), 0);
        return ends;
    }

    static void ExpectOneRoom(const std::vector<Node>& begun) {
        std::set<int64_t> ids;
        int masters = 0;
        for (const Node& report : begun) {
            EXPECT_EQ(report["room"]["players"].AsInteger(), 4);
            EXPECT_EQ(WriteJson(report["room"]["name"]), WriteJson(begun[0]["room"]["name"]));
            ids.insert(LocalId(report));
            masters += report["room"]["is_master"].AsBool();
        }
        EXPECT_EQ(ids.size(), 4u) << "each plays a character of its own";
        EXPECT_EQ(masters, 1);
    }

    /// Each client saw the same deaths, by the same killers, and counts the same score and survivors.
    static void ExpectAgreement(const std::vector<Node>& ends) {
        for (std::size_t index = 1; index < ends.size(); ++index) {
            EXPECT_EQ(Deaths(ends[index]), Deaths(ends[0])) << k_players[index] << " and " << k_players[0];
            EXPECT_EQ(WriteJson(ends[index]["standing"]), WriteJson(ends[0]["standing"]))
                << k_players[index] << " and " << k_players[0];
        }
    }

    TemporaryFolder m_folder;
    std::optional<Process> m_server;
    std::optional<Process> m_relay;
    fs::path m_settings;
};

/// Four games play a match, directly or through the relay: they agree on every death and on the winner.
class TeamDeathmatch : public FourGames, public testing::WithParamInterface<bool> {};
class BattleRoyale : public FourGames, public testing::WithParamInterface<bool> {};

std::string RouteName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "ThroughALateLossyRelay" : "Direct";
}

TEST_P(TeamDeathmatch, AgreesOnEveryDeathAndOnTheWinningTeam) {
    std::vector<Node> begun;
    const std::vector<Node> ends = PlayTogether("team_deathmatch", begun, /*throughRelay=*/GetParam());
    ExpectOneRoom(begun);
    ExpectAgreement(ends);
    EXPECT_FALSE(Deaths(ends[0]).empty()) << "bots fight for three minutes";

    // The team with the higher score wins, for each of its players; the other team's lose.
    std::map<int64_t, int64_t> scores;
    for (const Node& team : ends[0]["standing"]["teams"].Items())
        scores[team["team"].AsInteger()] = team["score"].AsInteger();
    ASSERT_EQ(scores.size(), 2u);
    for (std::size_t index = 0; index < ends.size(); ++index) {
        const int64_t own = scores.at(LocalTeam(begun[index]));
        int64_t other = 0;
        for (const auto& [team, score] : scores)
            if (team != LocalTeam(begun[index]))
                other = score;
        const char* expected = own == other ? "Tie" : own > other ? "Victory" : "Defeat";
        EXPECT_EQ(ends[index]["result"].AsText(), expected) << k_players[index];
    }
}

INSTANTIATE_TEST_SUITE_P(, TeamDeathmatch, testing::Values(false, true), RouteName);

TEST_P(BattleRoyale, AgreesOnEveryDeathAndOnTheWinner) {
    std::vector<Node> begun;
    const std::vector<Node> ends = PlayTogether("battle_royale", begun, /*throughRelay=*/GetParam());
    ExpectOneRoom(begun);
    ExpectAgreement(ends);

    // Each character dies once at most; whoever is left standing wins, and only they.
    const std::vector<Death> deaths = Deaths(ends[0]);
    std::set<int64_t> dead;
    for (const auto& [victim, killer] : deaths)
        EXPECT_TRUE(dead.insert(victim).second) << "character " << victim << " died twice";
    std::set<int64_t> alive;
    for (const Node& id : ends[0]["standing"]["alive"].Items())
        alive.insert(id.AsInteger());
    EXPECT_GE(alive.size(), 1u);
    for (std::size_t index = 0; index < ends.size(); ++index)
        EXPECT_EQ(ends[index]["result"].AsText(), alive.contains(LocalId(begun[index])) ? "Victory" : "Defeat")
            << k_players[index];
}

INSTANTIATE_TEST_SUITE_P(, BattleRoyale, testing::Values(false, true), RouteName);

/// In the middle of a team deathmatch the master's game is killed, then another player's, then the server. The master's
/// role passes to one of those left, who takes over the bots and the match; the characters of those killed play on as
/// bots; without the server the two left play the match to its end on their own and return to the main menu.
TEST_F(FourGames, FaultsInTheMiddleOfAMatch) {
    StartServer();
    const std::string middle = "run 20\nreport {0}.first\nrun 15\nreport {0}.second\nrun 15\nreport {0}.third\n";
    std::map<std::string, Process> games;
    for (const char* player : k_players)
        games.emplace(player,
                      Play(player, "team_deathmatch", fmt::format(fmt::runtime(middle), File(player).string())));
    std::vector<Node> begun;
    for (const char* player : k_players)
        begun.push_back(WaitForFile(fmt::format("{}.begun", player)));
    ExpectOneRoom(begun);

    std::vector<std::string> left(k_players.begin(), k_players.end());
    const auto kill = [&](const std::string& player) {
        games.at(player).End(SIGKILL);
        std::erase(left, player);
    };
    const auto reports = [&](const char* stage) {
        std::vector<Node> found;
        for (const std::string& player : left)
            found.push_back(WaitForFile(fmt::format("{}.{}", player, stage)));
        return found;
    };
    const auto masterOf = [&](const std::vector<Node>& found) {
        std::vector<std::string> masters;
        for (std::size_t index = 0; index < found.size(); ++index)
            if (found[index]["room"]["is_master"].AsBool())
                masters.push_back(left[index]);
        return masters;
    };

    for (std::size_t index = 0; index < begun.size(); ++index)
        if (begun[index]["room"]["is_master"].AsBool())
            kill(k_players[index]);
    ASSERT_EQ(left.size(), 3u);
    const std::vector<Node> first = reports("first");
    ASSERT_THAT(masterOf(first), testing::SizeIs(1)) << "a new master";
    for (const Node& report : first) {
        EXPECT_EQ(report["room"]["players"].AsInteger(), 3);
        EXPECT_EQ(report["characters"].AsInteger(), 10) << "the master's character plays on as a bot";
        EXPECT_EQ(report["room"]["timer_end"].AsInteger(), begun[0]["room"]["timer_end"].AsInteger());
    }

    // One who is not the master now. The two left keep one master between them: the one they had, unless a busy
    // machine gave the other a frame rate high enough above it to take the role, as a faster device may.
    const std::string master = masterOf(first)[0];
    kill(left[0] == master ? left[1] : left[0]);
    const std::vector<Node> second = reports("second");
    EXPECT_THAT(masterOf(second), testing::SizeIs(1)) << "one master of the two left";
    for (const Node& report : second) {
        EXPECT_EQ(report["room"]["players"].AsInteger(), 2);
        EXPECT_EQ(report["characters"].AsInteger(), 10);
    }

    EXPECT_EQ(m_server->End(SIGKILL) & 0x7f, SIGKILL);
    for (const Node& report : reports("third")) {
        EXPECT_TRUE(report["room"]["is_offline"].AsBool()) << "the match goes on without the server";
        EXPECT_EQ(report["characters"].AsInteger(), 10);
    }
    for (const std::string& player : std::vector(left)) {
        const Node end = WaitForFile(fmt::format("{}.end", player), 600s);
        EXPECT_THAT(end["result"].AsText(), testing::AnyOf("Victory", "Defeat", "Tie")) << player;
        EXPECT_EQ(games.at(player).Wait(), 0) << player << " reached the main menu";
    }
}

/// What a client sees of a character that only its owner may change.
Node StandingOf(const Node& report, int64_t id, const char* characters = "character_states") {
    for (const Node& character : report[characters].Items())
        if (character["id"].AsInteger() == id) {
            Node standing = Node::MakeMap();
            for (const char* figure : {"health", "armor", "dead", "kills", "deaths", "slot", "items"})
                standing.Set(figure, character[figure]);
            return standing;
        }
    throw std::runtime_error(fmt::format("no character {}", id));
}

/// Where the boxes stand, in an order that does not depend on the client.
std::vector<std::string> BoxPlaces(const Node& report) {
    std::vector<std::string> places;
    for (const Node& box : report["loot"]["boxes"].Items())
        places.push_back(WriteJson(box["position"]));
    std::ranges::sort(places);
    return places;
}

/// A third game sends every remote call of the live objects wrongly: as a player with no right to it, with values of
/// the wrong types, out of range, NaN and infinite, with hits of its own character far beyond any weapon's, and to
/// objects that do not exist; then it names itself master and tries to kick the others. Neither honest game crashes or
/// hangs, both stay in the room, and the two agree on how each honest player fares.
///
/// In a battle royale the two honest players wait on the start platform while the bots dive, and drop when it ends;
/// the boxes and the zone, which are the master's alone, stay as they were. In a team deathmatch the bots fight the
/// honest players, who stand where they come back, for the whole match; they are compared as they stood at the result,
/// when the fight has been closed and settled on every game.
class AHostilePlayer : public FourGames, public testing::WithParamInterface<std::string> {};

TEST_P(AHostilePlayer, CallsEverythingWronglyAndTheHonestGamesPlayOn) {
    const std::string mode = GetParam();
    const bool isDeathmatch = mode == "team_deathmatch";
    StartServer();
    // The hostile player's own character may order its items about; the items that it makes up, and the pickups that
    // the master drops for them, are logged as they are dropped, on every client.
    const std::string allowed =
        "allow not found packedId by idByte\nallow KitsManager::TryUseKit\nallow ItemsStorage:\n"
        "allow ItemConfig not unpacked\n";
    const std::string toTheEnd = isDeathmatch ? "finish 600\nreport {0}.end\nwait MainMenuScreen\n" : "";
    // The honest games count heads only once the hostile game has ended its barrage and given the master's role back,
    // however late a loaded machine let it join; neither leaves before the other has counted.
    const auto honest = [&](const std::string& player, const std::string& other) {
        return Run(
            player,
            fmt::format(fmt::runtime("{1}match {2}\nrun 1\nreport {0}.before\nrun 50\nawait {4}.after 300\nrun 2\n"
                                     "report {0}.after\nawait {3}.after 300\n" +
                                     toTheEnd),
                        File(player).string(), allowed, mode, File(other).string(), File("eve").string()));
    };
    Process ann = honest("ann", "bob");
    Process bob = honest("bob", "ann");
    // The hostile game stays until both honest games have gone, however slowly a loaded machine runs them; in a
    // deathmatch it plays to the end with them, since all leave the room at the result.
    const std::string eveStays = isDeathmatch ? "finish 600\n" : "players 1 300\n";
    Process eve =
        Run("eve",
            fmt::format(fmt::runtime("{1}match {2}\nrun 2\nreport {0}.before\nbarrage 40\nrun 2\nreport {0}.after\n" +
                                     eveStays),
                        File("eve").string(), allowed, mode));
    const std::array<Node, 2> before{WaitForFile("ann.before"), WaitForFile("bob.before")};
    const Node eveBefore = WaitForFile("eve.before");
    const std::array<Node, 2> after{WaitForFile("ann.after"), WaitForFile("bob.after")};
    const Node eveAfter = WaitForFile("eve.after");
    EXPECT_EQ(eve.Wait(), 0) << "the hostile game sent all its calls and stayed in the room";
    EXPECT_EQ(ann.Wait(), 0);
    EXPECT_EQ(bob.Wait(), 0);

    // On a loaded machine one game may join the room after another's first report, so only the last ones count heads.
    // The hostile game leaves only after them.
    for (const Node& report : {before[0], before[1], eveBefore, after[0], after[1], eveAfter})
        EXPECT_EQ(WriteJson(report["room"]["name"]), WriteJson(eveBefore["room"]["name"]));
    for (const Node& report : after)
        EXPECT_EQ(report["room"]["players"].AsInteger(), 3);
    // The hostile game took the role for itself, as the frame-rate hand-over may, and gave it back; its kicks and the
    // unreadiness that it tried to force on the others were refused, as all three are still in the room. Who holds the
    // role is not compared: the hand-over may move it while a loaded machine slows one game, and each game reports at a
    // moment of its own. The room contract's tests hold the server to the master's rights.
    // The hostile game's character fights nobody, and its hits, far beyond any weapon's, kill nobody: an honest
    // character that dies, as a bot may kill it once it has dropped from the platform, dies as it would without the
    // hostile player, by a bot's hand or its own fall.
    const int64_t eveId = LocalId(eveBefore);
    const std::set<int64_t> players{LocalId(before[0]), LocalId(before[1]), eveId};
    for (const Node& report : after)
        for (const auto& [victim, killer] : Deaths(report)) {
            EXPECT_NE(killer, eveId) << "character " << victim << " was killed by the hostile player";
            if (players.contains(victim) && victim != eveId && killer != victim)
                EXPECT_FALSE(players.contains(killer)) << "character " << victim << " killed by " << killer;
        }

    if (isDeathmatch) {
        const std::array<Node, 2> end{WaitForFile("ann.end"), WaitForFile("bob.end")};
        for (const Node& report : end)
            EXPECT_THAT(report["result"].AsText(), testing::AnyOf("Victory", "Defeat", "Tie"));
        EXPECT_EQ(WriteJson(end[1]["standing"]), WriteJson(end[0]["standing"]));
        for (const Node& own : before) {
            const int64_t id = LocalId(own);
            EXPECT_EQ(WriteJson(StandingOf(end[1], id, "result_character_states")),
                      WriteJson(StandingOf(end[0], id, "result_character_states")))
                << "character " << id;
        }
        return;
    }
    for (const Node& own : before) {
        const int64_t id = LocalId(own);
        EXPECT_EQ(WriteJson(StandingOf(after[1], id)), WriteJson(StandingOf(after[0], id))) << "character " << id;
    }
    for (std::size_t index = 0; index < after.size(); ++index) {
        EXPECT_EQ(BoxPlaces(after[index]), BoxPlaces(before[index])) << k_players[index];
        EXPECT_EQ(WriteJson(after[index]["zone"]["stage_centres"]), WriteJson(before[index]["zone"]["stage_centres"]));
    }
    EXPECT_EQ(BoxPlaces(after[0]).size(), 30u);
    EXPECT_EQ(WriteJson(after[1]["zone"]["stage_centres"]), WriteJson(after[0]["zone"]["stage_centres"]));
}

INSTANTIATE_TEST_SUITE_P(, AHostilePlayer, testing::Values("battle_royale", "team_deathmatch"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace platform
