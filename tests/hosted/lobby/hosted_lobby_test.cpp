#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "support/process.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

/// Two players, each a game of its own with its own account, meet on one server through the lobby's screens alone:
/// Bob tells his id from his account screen, Ann asks him to be friends by it, he accepts, she invites him into her
/// party from her friend list, he accepts in the invitation window, and her Play takes both into one match.
class HostedLobby : public testing::Test {
protected:
    static std::string Program(std::string_view name) { return ProgramFolder().parent_path() / "bin" / name; }
    fs::path File(std::string_view name) const { return m_folder.Path() / name; }

    Node WaitForFile(std::string_view name) const {
        using namespace std::chrono_literals;
        for (auto waited = 0ms; waited < 240s && !exists(File(name)); waited += 20ms)
            std::this_thread::sleep_for(20ms);
        return LoadYaml(File(name));
    }

    Process Play(const std::string& player, int seed, const std::string& lines) const {
        const fs::path script = File(player + ".drive");
        WriteFileAtomically(script, lines);
        return Process({Program("stormvale-drive"), "--skip-tutorial", "--settings", File("server/client.yaml"),
                        "--seed", std::to_string(seed), script});
    }

    /// The texts of the visible elements whose path holds `part`.
    static std::vector<std::string> Texts(const Node& dump, std::string_view part) {
        std::vector<std::string> texts;
        for (const Node& element : dump.Items())
            if (element["path"].AsText().find(part) != std::string::npos && !element["text"].AsText().empty())
                texts.push_back(element["text"].AsText());
        return texts;
    }

    static std::string Text(const Node& dump, std::string_view part) {
        const std::vector<std::string> texts = Texts(dump, part);
        if (texts.empty())
            throw std::runtime_error(fmt::format("nothing shows at {}", part));
        return texts.front();
    }

    /// The account screen writes "ID# " before the id.
    static std::string AccountId(const Node& dump) {
        const std::string shown = Text(dump, "AccountScreen/Panel/Id");
        return shown.substr(shown.find_last_of(' ') + 1);
    }

    /// Each player first reads his own id and name from the account screen and the main menu.
    std::string Introduce(const std::string& player) const {
        return fmt::format("wait MainMenuScreen 90\nrun 3\ndump {0}.menu\nclick MainMenuScreen/Profile/Avatar\n"
                           "wait AccountScreen\ndump {0}.account\nkey Escape\nwait MainMenuScreen\n",
                           File(player).string());
    }

    TemporaryFolder m_folder;
};

TEST_F(HostedLobby, TwoPlayersBecomeFriendsFormAPartyAndPlayOneMatchOnOneTeam) {
    const Process server({Program("stormvale-server"), "--data-dir", File("server"), "--port", "0"});
    WaitForFile("server/client.yaml");

    const std::string bobFile = File("bob").string();
    Process bob =
        Play("bob", 2,
             Introduce("bob") + fmt::format("click MainMenuScreen/Social/Friends\nwait FriendsScreen\n"
                                            "click FriendsScreen/Window/Tabs/Invites\n"
                                            "appear FriendsScreen/InvitesPanel/Accept 120\ndump {0}.request\n"
                                            "click FriendsScreen/InvitesPanel/Accept\n"
                                            "click FriendsScreen/Window/Tabs/Friends\n"
                                            "appear FriendsScreen/FriendsPanel/Name 60\ndump {0}.friends\n"
                                            "key Escape\nwait MainMenuScreen\n"
                                            "wait IncomingPartyInviteWindow 120\ndump {0}.invite\n"
                                            "click IncomingPartyInviteWindow/Box/Accept\n"
                                            "appear CharacterPreview/Podium/FriendName 60\nrun 1\ndump {0}.party\n"
                                            "wait HUDScreen 240\nrun 2\nteam {0}.match\n",
                                            bobFile));
    const Node bobsAccount = WaitForFile("bob.account");
    const std::string bobsId = AccountId(bobsAccount);
    const std::string bobsName = Text(WaitForFile("bob.menu"), "Profile/Nickname");

    const std::string annFile = File("ann").string();
    Process ann =
        Play("ann", 1,
             Introduce("ann") + fmt::format("click MainMenuScreen/Social/Friends\nwait FriendsScreen\n"
                                            "click FriendsScreen/Window/Side/Id\ntype {1}\n"
                                            "click FriendsScreen/Window/Side/Add\n"
                                            "appear FriendsScreen/FriendsPanel/Invite 120\ndump {0}.friends\n"
                                            "click FriendsScreen/FriendsPanel/Invite\nwait MainMenuScreen 30\n"
                                            "appear CharacterPreview/Podium/FriendName 120\nrun 1\ndump {0}.party\n"
                                            "click MainMenuScreen/Play\nwait ModeScreen\nrun 1\ndump {0}.modes\n"
                                            "click ModeScreen/Go\nwait HUDScreen 240\nrun 2\nteam {0}.match\n",
                                            annFile, bobsId));
    const std::string annsId = AccountId(WaitForFile("ann.account"));
    const std::string annsName = Text(WaitForFile("ann.menu"), "Profile/Nickname");
    ASSERT_NE(annsId, bobsId);

    // The request reaches Bob with Ann's name, and once he accepts, each lists the other.
    EXPECT_THAT(Texts(WaitForFile("bob.request"), "InvitesPanel"), Contains(annsName));
    EXPECT_THAT(Texts(WaitForFile("bob.friends"), "FriendsPanel"), Contains(annsName));
    EXPECT_THAT(Texts(WaitForFile("ann.friends"), "FriendsPanel"), Contains(bobsName));

    // The invitation names its sender; once accepted, each podium shows the other beside the player.
    const Node invite = WaitForFile("bob.invite");
    EXPECT_EQ(Text(invite, "IncomingPartyInviteWindow/Box/Sender/Name"), annsName);
    EXPECT_THAT(Text(invite, "IncomingPartyInviteWindow/Box/Sender/Id"), HasSubstr(annsId));
    EXPECT_THAT(Text(WaitForFile("ann.party"), "Podium/FriendName"), HasSubstr(bobsName));
    EXPECT_THAT(Text(WaitForFile("bob.party"), "Podium/FriendName"), HasSubstr(annsName));

    // Ann's Play takes both into one room, on one team.
    const Node annMatch = WaitForFile("ann.match");
    const Node bobMatch = WaitForFile("bob.match");
    ASSERT_FALSE(annMatch["room"].IsNull());
    EXPECT_EQ(annMatch["room"].AsText(), bobMatch["room"].AsText());
    for (const Node* match : {&annMatch, &bobMatch}) {
        std::string annsTeam;
        std::string bobsTeam;
        for (const Node& character : (*match)["characters"].Items()) {
            if (character["name"].AsText() == annsName)
                annsTeam = character["team"].AsText();
            if (character["name"].AsText() == bobsName)
                bobsTeam = character["team"].AsText();
        }
        EXPECT_FALSE(annsTeam.empty());
        EXPECT_EQ(annsTeam, bobsTeam);
    }
    EXPECT_EQ(ann.Wait(), 0);
    EXPECT_EQ(bob.Wait(), 0);
}

} // namespace
} // namespace platform
