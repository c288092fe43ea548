#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

    Node WaitForFile(std::string_view name, std::chrono::seconds patience = std::chrono::seconds(120)) const {
        using namespace std::chrono_literals;
        for (auto waited = 0ms; waited < patience && !exists(File(name)); waited += 20ms)
            std::this_thread::sleep_for(20ms);
        return LoadYaml(File(name));
    }

    /// It reports when the match has begun, and again once a silent peer must have been given up.
    Process Play(const std::string& player) const {
        return Play(player, fmt::format("match team_deathmatch\nrun 0.5\nreport {0}.begun\nrun 14\nreport {0}.later\n",
                                        File(player).string()));
    }

    Process Play(const std::string& player, const std::string& lines) const {
        const fs::path script = File(player + ".drive");
        WriteFileAtomically(script, lines);
        return Process({Program("stormvale-drive"), "--skip-tutorial", "--settings", File("server/client.yaml"),
                        "--seed", std::to_string(player.front()), script});
    }

    /// Through the menus into a duel, where the respawn screen's picker is open before the first round: both pick
    /// that weapon of that column. Then both step aside from the fountain, on to the same side of the courtyard,
    /// whichever end each starts at, and report.
    std::string PickedDuel(const std::string& name, bool shoots, std::string_view weapon) const {
        const std::string_view column = weapon == "sniper" ? "Precision" : "Assault";
        return fmt::format(
            "wait MainMenuScreen\nclick MainMenuScreen/Play\nwait ModeScreen\nclick ModeScreen/Duel\nclick "
            "ModeScreen/Go\nwait RespawnScreen 90\nclick RespawnScreen/Weapons/Columns/{2}/List/Viewport/Content/{3}\n"
            "wait HUDScreen 30\nrun 0.5\nreport {0}.begun\nkey {1} 0.85\nkey 2\nrun 0.8\nreport {0}.aside\n",
            name, shoots ? 'D' : 'A', column, weapon);
    }

    /// With the rifle, which hurts at that distance without killing in a short burst. The shooter raises its sights,
    /// turns them on to the other by hand, however far each has walked in the frames that it got, fires while they
    /// are on the other's chest, and reports.
    Process Duel(const std::string& player, bool shoots) const {
        const std::string name = File(player).string();
        return Play(player, PickedDuel(name, shoots, "rifle") +
                                fmt::format("mouse right down\nrun 0.5\n{1}run 1.5\nreport {0}.hit\nmouse right up\n",
                                            name, shoots ? "aim 0.35 60\n" : "run 0.35\n"));
    }

    /// As `Duel`, with the long gun, but the shooter keeps its sights on the other and fires a round each
    /// `k_shotSeconds`, reporting after each, until the other is down.
    Process SniperDuel(const std::string& player, bool shoots) const {
        const std::string name = File(player).string();
        std::string lines = PickedDuel(name, shoots, "sniper") + "look -9 -28\nrun 0.3\nmouse right down\nrun 0.5\n";
        for (int shot = 1; shot <= k_shots; ++shot)
            lines +=
                fmt::format("{}run {}\nreport {}.shot{}\n", shoots ? "mouse left\n" : "", k_shotSeconds, name, shot);
        return Play(player, lines + "mouse right up\n");
    }

    static constexpr int k_shots = 4;
    static constexpr double k_shotSeconds = 1.8;

    /// The character of that id, as one client reports it.
    static const Node& Character(const Node& report, int64_t id) {
        for (const Node& character : report["character_states"].Items())
            if (character["id"].AsInteger() == id)
                return character;
        throw std::runtime_error(fmt::format("no character {}", id));
    }

    static int64_t LocalId(const Node& report) {
        for (const Node& character : report["character_states"].Items())
            if (character["local"].AsBool())
                return character["id"].AsInteger();
        throw std::runtime_error("no local character");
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

TEST_F(HostedMatch, TwoGamesSeeEachOtherMoveAndAgreeOnTheDamage) {
    const Process server({Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
    WaitForFile("server/client.yaml");
    Process ann = Duel("ann", /*shoots=*/true);
    Process bob = Duel("bob", /*shoots=*/false);
    const Node annBegun = WaitForFile("ann.begun");
    ASSERT_EQ(annBegun["room"]["players"].AsInteger(), 2);
    const int64_t annId = LocalId(annBegun);
    const int64_t bobId = LocalId(WaitForFile("bob.begun"));
    ASSERT_NE(annId, bobId);

    // Each sees the other where the other says it is, after both have stepped aside.
    const Node annAside = WaitForFile("ann.aside");
    const Node bobAside = WaitForFile("bob.aside");
    for (const int64_t id : {annId, bobId}) {
        const Node& onAnn = Character(annAside, id)["position"];
        const Node& onBob = Character(bobAside, id)["position"];
        EXPECT_GT(std::abs(onAnn.Items()[0].AsNumber()), 3) << "character " << id << " stepped aside";
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(onAnn.Items()[axis].AsNumber(), onBob.Items()[axis].AsNumber(), 0.5) << id << " axis " << axis;
    }

    // The burst hurts the other, and both clients count the same health and armour for either.
    const Node annHit = WaitForFile("ann.hit");
    const Node bobHit = WaitForFile("bob.hit");
    const Node& hurt = Character(bobHit, bobId);
    EXPECT_LT(hurt["health"].AsNumber() + hurt["armor"].AsNumber(), 40) << "of the duel's 40 health";
    EXPECT_FALSE(hurt["dead"].AsBool());
    for (const int64_t id : {annId, bobId})
        for (const char* figure : {"health", "armor", "dead"})
            EXPECT_EQ(WriteJson(Character(annHit, id)[figure]), WriteJson(Character(bobHit, id)[figure]))
                << "character " << id << " " << figure;

    EXPECT_EQ(ann.Wait(), 0);
    EXPECT_EQ(bob.Wait(), 0);
}

TEST_F(HostedMatch, WithThePickedLongGunOneKillsTheOtherAndBothAgreeOnEveryShot) {
    const Process server({Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
    WaitForFile("server/client.yaml");
    Process ann = SniperDuel("ann", /*shoots=*/true);
    Process bob = SniperDuel("bob", /*shoots=*/false);
    const Node annBegun = WaitForFile("ann.begun");
    ASSERT_EQ(annBegun["room"]["players"].AsInteger(), 2);
    const int64_t annId = LocalId(annBegun);
    const int64_t bobId = LocalId(WaitForFile("bob.begun"));

    double before = 200;
    bool killed = false;
    for (int shot = 1; shot <= k_shots && !killed; ++shot) {
        const Node onAnn = WaitForFile(fmt::format("ann.shot{}", shot));
        const Node onBob = WaitForFile(fmt::format("bob.shot{}", shot));
        for (const int64_t id : {annId, bobId})
            for (const char* figure : {"health", "armor", "dead"})
                EXPECT_EQ(WriteJson(Character(onAnn, id)[figure]), WriteJson(Character(onBob, id)[figure]))
                    << "shot " << shot << ", character " << id << " " << figure;
        const Node& hurt = Character(onBob, bobId);
        const double left = hurt["health"].AsNumber() + hurt["armor"].AsNumber();
        EXPECT_LT(left, before) << "shot " << shot << " hit";
        before = left;
        killed = hurt["dead"].AsBool();
        if (killed)
            EXPECT_TRUE(Character(onAnn, bobId)["dead"].AsBool()) << "the shooter sees the other down too";
    }
    EXPECT_TRUE(killed);
    EXPECT_FALSE(Character(WaitForFile("ann.shot1"), annId)["dead"].AsBool());
    EXPECT_EQ(ann.Wait(), 0);
    EXPECT_EQ(bob.Wait(), 0);
}

TEST_F(HostedMatch, TwoGamesAgreeOnThePiecesThatOneBuilds) {
    const Process server({Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
    WaitForFile("server/client.yaml");
    // Ann puts a wall before her and a floor beside it, and stays until Bob has reported, for her pieces would pass to
    // him as the master once she left. Bob only watches.
    Process ann =
        Play("ann", fmt::format("match duel\nrun 0.5\nreport {0}.begun\nkey Z\nrun 0.3\nmouse left\n"
                                "run 0.5\nkey V\nlook 600 0\nrun 0.5\nmouse left\nrun 2\nreport {0}.built\nrun 3\n",
                                File("ann").string()));
    Process bob = Play(
        "bob", fmt::format("match duel\nrun 0.5\nreport {0}.begun\nrun 4.5\nreport {0}.built\n", File("bob").string()));
    ASSERT_EQ(WaitForFile("ann.begun")["room"]["players"].AsInteger(), 2);
    const Node annBuilt = WaitForFile("ann.built");
    const Node bobBuilt = WaitForFile("bob.built");
    const auto& onAnn = annBuilt["pieces"].Items();
    const auto& onBob = bobBuilt["pieces"].Items();
    ASSERT_EQ(onAnn.size(), 2u);
    ASSERT_EQ(onBob.size(), onAnn.size());
    for (std::size_t index = 0; index < onAnn.size(); ++index) {
        EXPECT_EQ(WriteJson(onAnn[index]["kind"]), WriteJson(onBob[index]["kind"])) << index;
        EXPECT_EQ(WriteJson(onAnn[index]["position"]), WriteJson(onBob[index]["position"])) << index;
        EXPECT_TRUE(onAnn[index]["mine"].AsBool());
        EXPECT_FALSE(onBob[index]["mine"].AsBool());
    }
    EXPECT_EQ(ann.Wait(), 0);
    EXPECT_EQ(bob.Wait(), 0);
}

/// The boxes or the items on the ground of a report, in an order that does not depend on the client.
std::vector<std::string> Loot(const Node& report, const char* kind) {
    std::vector<std::string> things;
    for (const Node& thing : report["loot"][kind].Items()) {
        const auto& position = thing["position"].Items();
        things.push_back(fmt::format("{} {:.0f} {:.0f}", thing.Find("item") ? thing["item"].AsText() : "box",
                                     position[0].AsNumber(), position[2].AsNumber()));
    }
    std::ranges::sort(things);
    return things;
}

/// What lies on each of the island's three supply pads, by the pad's number; bots throw other items about meanwhile.
std::map<int, std::string> PadSupplies(const Node& report) {
    constexpr std::array<std::array<double, 2>, 3> k_pads{{{-3, -1}, {-40, 16}, {43, -19}}};
    std::map<int, std::string> supplies;
    for (const Node& thing : report["loot"]["pickups"].Items()) {
        const auto& position = thing["position"].Items();
        for (int pad = 0; pad < static_cast<int>(k_pads.size()); ++pad)
            if (std::hypot(position[0].AsNumber() - k_pads[pad][0], position[2].AsNumber() - k_pads[pad][1]) < 1.5)
                supplies[pad] = thing["item"].AsText();
    }
    return supplies;
}

TEST_F(HostedMatch, TwoGamesAgreeOnTheIslandsLootBoxesAndOnTheSuppliesThatItsPadsPutOut) {
    const Process server({Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
    WaitForFile("server/client.yaml");
    const auto script = [this](const std::string& player) {
        return fmt::format("match battle_royale\nrun 0.5\nreport {0}.begun\nrun 33\nreport {0}.supplies\n",
                           File(player).string());
    };
    Process ann = Play("ann", script("ann"));
    Process bob = Play("bob", script("bob"));

    const Node annBegun = WaitForFile("ann.begun");
    const Node bobBegun = WaitForFile("bob.begun");
    ASSERT_EQ(annBegun["room"]["players"].AsInteger(), 2);
    EXPECT_EQ(Loot(annBegun, "boxes").size(), 30u);
    EXPECT_EQ(Loot(annBegun, "boxes"), Loot(bobBegun, "boxes"));

    // The first supplies come half a minute after the preparing countdown, from the master, for both.
    const Node annLater = WaitForFile("ann.supplies");
    const Node bobLater = WaitForFile("bob.supplies");
    // A bot may take a supply from its pad between the two reports; what lies on a pad in both must be the same.
    const std::map<int, std::string> annSupplies = PadSupplies(annLater);
    const std::map<int, std::string> bobSupplies = PadSupplies(bobLater);
    int seenByBoth = 0;
    for (const auto& [pad, item] : annSupplies)
        if (const auto found = bobSupplies.find(pad); found != bobSupplies.end()) {
            EXPECT_EQ(found->second, item) << "pad " << pad;
            ++seenByBoth;
        }
    EXPECT_GE(seenByBoth, 1);
    EXPECT_EQ(ann.Wait(), 0);
    EXPECT_EQ(bob.Wait(), 0);
}

/// Where a report sees an opened box; and what lies on the ground around each, what it threw out unless taken since,
/// by the id that every game of the room knows the item by.
struct OpenedBoxes {
    std::vector<std::array<double, 2>> boxes;
    std::map<std::int64_t, std::string> around;
};

OpenedBoxes OpenedBoxesOf(const Node& report) {
    // A box throws its three items out a few metres; supply pads lie far from every box.
    constexpr double k_throw = 6;
    OpenedBoxes opened;
    for (const Node& box : report["loot"]["boxes"].Items())
        if (box["opened"].AsBool()) {
            const auto& position = box["position"].Items();
            opened.boxes.push_back({position[0].AsNumber(), position[2].AsNumber()});
        }
    for (const Node& thing : report["loot"]["pickups"].Items()) {
        const auto& position = thing["position"].Items();
        const std::array<double, 2> at{position[0].AsNumber(), position[2].AsNumber()};
        if (std::ranges::any_of(opened.boxes, [&](const std::array<double, 2>& box) {
                return std::hypot(at[0] - box[0], at[1] - box[1]) < k_throw;
            }))
            opened.around.emplace(thing["view"].AsInteger(), thing["item"].AsText());
    }
    return opened;
}

/// The centres that the zone's stages shrink to, as a report gives them.
std::vector<std::array<double, 2>> ZoneCentres(const Node& report) {
    std::vector<std::array<double, 2>> centres;
    for (const Node& centre : report["zone"]["stage_centres"].Items())
        centres.push_back({centre.Items()[0].AsNumber(), centre.Items()[1].AsNumber()});
    return centres;
}

TEST_F(HostedMatch, TwoGamesAgreeOnWhatComesOutOfTheBoxesThatBotsOpenAndOnTheZonesCentres) {
    const Process server({Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
    WaitForFile("server/client.yaml");
    // The players stay on the start platform while the bots dive, land and shoot boxes open. Each game waits for
    // an open box of its own, however slowly a busy machine lets the bots get there, and then a while for the other
    // game to see it too.
    const auto script = [this](const std::string& player) {
        return fmt::format("match battle_royale\nrun 0.5\nreport {0}.begun\nboxes 1 240\nrun 10\nreport {0}.opened\n",
                           File(player).string());
    };
    Process ann = Play("ann", script("ann"));
    Process bob = Play("bob", script("bob"));
    ASSERT_EQ(WaitForFile("ann.begun")["room"]["players"].AsInteger(), 2);

    const Node annOpened = WaitForFile("ann.opened", std::chrono::seconds(270));
    const Node bobOpened = WaitForFile("bob.opened");
    const OpenedBoxes onAnn = OpenedBoxesOf(annOpened);
    const OpenedBoxes onBob = OpenedBoxesOf(bobOpened);
    ASSERT_FALSE(onAnn.boxes.empty()) << "no bot opened a box";
    // A box opened a moment before one report may still be closed in the other, and a bot may take an item between
    // them; an item that lies in both must be the same item. Items lie apart on each game's own physics and may heap
    // up with what a fallen bot dropped, so the item is known by its id, not by where it lies.
    int seenByBoth = 0;
    for (const auto& [view, item] : onAnn.around)
        if (const auto found = onBob.around.find(view); found != onBob.around.end()) {
            EXPECT_EQ(found->second, item) << "item " << view;
            ++seenByBoth;
        }
    EXPECT_GE(seenByBoth, 3);

    // Both compute the same stages from the room's seed.
    const std::vector<std::array<double, 2>> centres = ZoneCentres(annOpened);
    ASSERT_EQ(centres.size(), 4u);
    const std::vector<std::array<double, 2>> bobCentres = ZoneCentres(bobOpened);
    ASSERT_EQ(bobCentres.size(), centres.size());
    for (std::size_t stage = 0; stage < centres.size(); ++stage) {
        EXPECT_NEAR(bobCentres[stage][0], centres[stage][0], 1e-3) << stage;
        EXPECT_NEAR(bobCentres[stage][1], centres[stage][1], 1e-3) << stage;
    }
    EXPECT_NE(centres[0], centres[1]);
    EXPECT_EQ(ann.Wait(), 0);
    EXPECT_EQ(bob.Wait(), 0);
}

} // namespace
} // namespace platform
