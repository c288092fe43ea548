/*
 * Starts a real server and a second copy of this test program, brings both players online as
 * friends in one party, kills the second with SIGKILL and checks what the survivor is told.
 * GoOnline is the way into the lobby for both processes, and LoseBob drives the story from Ann's
 * side. The processes meet through the server and through files in Ann's data folder: Bob
 * publishes his id in one, and the presence of another makes him the host.
 */
#include <thread>

#include "game/meta/api/friends_system.h"
#include "game/module.h"
#include "game/support/player_test.h"
#include "platform/rooms/network.h"
#include "support/process.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* k_folderVariable = "STORMVALE_PARTY_FOLDER";

/// Ann is this process. Bob is a second copy of this program, which runs the disabled test below.
class HostedParty : public PlayerTest {
protected:
    static IFriendsSystem& Friends() { return Hub().FriendsSystem(); }

    /// The server keeps real time, so the frames must not run far ahead of it.
    void WaitFor(std::string_view what, const std::function<bool()>& condition) {
        const auto isDone = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            return condition();
        };
        if (!RunUntil(isDone, 120))
            throw std::runtime_error(fmt::format("waited in vain for {}", what));
    }

    void GoOnline(const fs::path& folder, const std::string& name) {
        const fs::path settings = folder / "hosted" / "client.yaml";
        WaitFor("the server", [&] { return exists(settings); });
        RestartAs(name, settings);
        // The seed is the same in both processes, and a new profile's id must not be.
        Rng() = Random(name.front());
        LaunchGame();
        WaitFor("the profile", [] { return Hub().Has<IFriendsSystem>(); });
        Profile().tutorialNeed = false;
        WaitFor("the lobby", [] { return Service<Network>().InLobby() && !Profile().LastPushToken.Value().empty(); });
        // Either process joins a party as soon as it is invited, so the one that calls
        // InviteToParty needs no further step from the other.
        Friends().OnNewPartyInviteEvent.Add(this,
                                            [](const Friend&, const std::string& id) { Friends().JoinParty(id); });
        const Task<std::vector<Friend>> friends = Friends().GetFriendsList();
        WaitFor("the friends", [&] { return friends.IsDone(); });
    }

    /// Ann and Bob become friends and form a party; then Bob is killed.
    void LoseBob(bool isAnnHost) {
        const Process server({ProgramFolder().parent_path() / "bin" / "stormvale-server", "--data-dir",
                              DataFolder() / "hosted", "--port", "0"});
        // The variables are set through env for the child alone. The filter picks DISABLED_Bob,
        // which a plain run of the tests skips.
        Process bob({"env", fmt::format("{}={}", k_folderVariable, DataFolder().string()),
                     "TMPDIR=" + DataFolder().string(), ProgramFolder() / "hosted_party_tests", "--gtest_brief=1",
                     "--gtest_also_run_disabled_tests", "--gtest_filter=*.DISABLED_Bob"});
        // This file must exist before Ann sends her invitation below, since Bob looks for it when
        // his acceptance is reported.
        if (!isAnnHost)
            WriteFileAtomically(DataFolder() / "bob.hosts", "");
        GoOnline(DataFolder(), "ann");
        // Bob writes his id after adding his handlers, so once the file is there he can answer an
        // invitation.
        WaitFor("Bob", [&] { return exists(DataFolder() / "bob.id"); });
        const std::string bobsId = *ReadFile(DataFolder() / "bob.id");

        Friends().OnAcceptedInvitationEvent.Add(
            this, [](const Invitation& accepted) { Friends().AddFriendFromInvite(accepted.sender); });
        Friends().SendInvitation(bobsId);
        WaitFor("Bob to be an online friend", [&] { return Friends().GetStatusFriendsOnline(bobsId); });
        if (isAnnHost)
            Friends().InviteToParty(bobsId);
        WaitFor("the party", [] { return Friends().IsPartyActiveAndReady(); });
        EXPECT_EQ(Friends().IsHost(), isAnnHost);

        std::vector<std::pair<std::string, bool>> leavers;
        Friends().OnPartyMemberLeftEvent.Add(
            this, [&](const Friend& member, bool isHost) { leavers.emplace_back(member.friendId, isHost); });
        bob.End(SIGKILL);
        WaitFor("the party's end", [&] { return !leavers.empty(); });
        // Three more seconds on the game's clock leave time for a second report of the same
        // leaving, which would fail the one-element match below.
        const double end = GetClock().Seconds() + 3;
        WaitFor("the server's echo", [&] { return GetClock().Seconds() > end; });
        EXPECT_THAT(leavers, testing::ElementsAre(std::pair(bobsId, !isAnnHost)));
        // A host keeps a party of one, herself; for a guest the party has gone with its host and
        // the list is empty.
        EXPECT_EQ(Friends().GetAllPlayersInParty().size(), isAnnHost ? 1u : 0u);
    }
};

TEST_F(HostedParty, TheHostIsLeftAloneWhenTheGuestIsKilled) {
    LoseBob(true);
}

TEST_F(HostedParty, ThePartyEndsForTheGuestWhenTheHostIsKilled) {
    LoseBob(false);
}

TEST_F(HostedParty, DISABLED_Bob) {
    ASSERT_TRUE(std::getenv(k_folderVariable)) << "the other tests start this one";
    const fs::path folder = std::getenv(k_folderVariable);
    GoOnline(folder, "bob");
    Friends().OnNewInvitationEvent.Add(this, [](const Invitation& asked) { Friends().AcceptInvitation(asked); });
    Friends().OnAcceptedInvitationEvent.Add(this, [folder](const Invitation& accepted) {
        if (exists(folder / "bob.hosts"))
            Friends().InviteToParty(accepted.sender.friendId);
    });
    WriteFileAtomically(folder / "bob.id", Profile().UserProfileId.Value());
    // The condition never holds, so Bob keeps running until he is killed, or until WaitFor gives
    // up and throws.
    WaitFor("the end", [] { return false; });
}

} // namespace
} // namespace game
