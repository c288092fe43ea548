/*
 * Plays a guest in a party and checks how the friends system answers push messages, status
 * updates, account switches and a lost connection. The fixture founds the party in one profile,
 * restarts as another and joins it, so each test begins with two members, of whom only the guest
 * is really running. Push then speaks as the server or the host, and the party state, the caches,
 * the events and the selected game mode show what came of it.
 */
#include "game/meta/api/friends_system.h"
#include "game/multiplayer/api/connection_controller.h"
#include "game/support/player_test.h"
#include "platform/cloud/push_service.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

/// The guest of a party whose host has gone quiet, so that the test can speak for the server.
class FriendsTest : public PlayerTest {
protected:
    // The host's id and the party's id must be read before RestartAs changes the profile in play.
    FriendsTest() {
        Play("host");
        m_hostId = Profile().UserProfileId.Value();
        m_partyId = Await(Friends().CreateParty()).value().partyId;
        RestartAs("guest");
        LaunchToLobby();
        RunSeconds(1);
        EXPECT_FALSE(Await(Friends().JoinParty("short")));
        EXPECT_TRUE(Await(Friends().JoinParty(m_partyId)));
    }

    static IFriendsSystem& Friends() { return Hub().FriendsSystem(); }

    // Each message has a new id, so a test that repeats itself sends two different messages, and
    // only their content can give the repetition away.
    void Push(const std::string& action, const std::string& senderId, const std::string& partyId) {
        Service<PushService>().OnMessageReceivedEvent({fmt::format("test-{}", ++m_pushes),
                                                       {{"action", action},
                                                        {"senderId", senderId},
                                                        {"partyId", partyId},
                                                        {"invitationId", "1"},
                                                        {"gameMode", "team_rounds"},
                                                        {"roomName", "theirs"}}});
    }

    std::string m_hostId;
    std::string m_partyId;
    int m_pushes = 0;
};

TEST_F(FriendsTest, RepeatedForeignAndUnknownMessagesChangeNothing) {
    int cancellations = 0;
    Friends().OnPartySearchCanceled.Add(this, [&] { ++cancellations; });
    // The two messages differ only in their sender, and just one may raise the event.
    Push("PARTY_SEARCH_CANCELED", "stranger", m_partyId);
    Push("PARTY_SEARCH_CANCELED", m_hostId, m_partyId);
    EXPECT_EQ(cancellations, 1);

    Push("NEW_PARTY_MEMBER", m_hostId, m_partyId);
    Push("PARTY_MEMBER_LEFT", m_hostId, "OTHERS");
    Push("PartyMemberLeft", m_hostId, m_partyId);
    EXPECT_EQ(Friends().GetAllPlayersInParty().size(), 2u);
    // Both carry invitation id 1, so the second must not add an entry.
    Push("NEW_INVITATION", m_hostId, "");
    Push("NEW_INVITATION", m_hostId, "");
    EXPECT_EQ(Friends().GetInvitationsListCache().size(), 1u);
}

TEST_F(FriendsTest, ThePartyEndsWhenItsHostLeavesOrRemovesThePlayer) {
    std::vector<bool> wasHost;
    Friends().OnPartyMemberLeftEvent.Add(this, [&](const Friend&, bool isHost) { wasHost.push_back(isHost); });
    // First the host leaves, then the guest itself is named as the leaver. Either way the party
    // ends and the event reports true, and the next round has to join again.
    for (const std::string& leaver : {m_hostId, Profile().UserProfileId.Value()}) {
        ASSERT_TRUE(Await(Friends().JoinParty(m_partyId)));
        Push("PARTY_MEMBER_LEFT", leaver, m_partyId);
        EXPECT_FALSE(Friends().IsPartyActive());
    }
    EXPECT_THAT(wasHost, testing::ElementsAre(true, true));
}

TEST_F(FriendsTest, TheOneWhoJoinsMeetsTheHostAsANewMember) {
    // The fixture joined before a handler could listen, so the guest leaves and joins once more.
    ASSERT_TRUE(Await(Friends().LeaveParty()));
    std::vector<std::string> met;
    Friends().OnNewPartyMemberEvent.Add(this, [&](const Friend& member) { met.push_back(member.friendId); });
    ASSERT_TRUE(Await(Friends().JoinParty(m_partyId)));
    EXPECT_THAT(met, testing::ElementsAre(m_hostId));
}

TEST_F(FriendsTest, AnOfflineMemberIsGivenTwentySeconds) {
    // 15 seconds are within the limit and 15 + 6 = 21 are past it. The 6 since the first update
    // would not be enough, so the absence counts from before that update.
    Pass(15 * k_ticksPerSecond);
    Friends().OnFriendListUpdate({{m_hostId}});
    EXPECT_TRUE(Friends().IsPartyActiveAndReady());
    Pass(6 * k_ticksPerSecond);
    Friends().OnFriendListUpdate({{m_hostId}});
    EXPECT_FALSE(Friends().IsPartyActive());
}

TEST_F(FriendsTest, ASwitchForgetsTheFormerAccountsFriendsAndParty) {
    Play("other");
    SignIn("bob");
    Play("guest");
    ASSERT_TRUE(Await(Friends().JoinParty(m_partyId)));
    Friends().AddFriendFromInvite({m_hostId});
    SignIn("bob");
    EXPECT_FALSE(Friends().IsPartyActive());
    EXPECT_TRUE(Friends().GetFriendsListCache().empty());
}

TEST_F(FriendsTest, TheHostsInvitationWaitsForTheEndOfTheMatch) {
    const auto hasFollowed = [] { return Profile().SelectedGameModeId.Value() == "team_rounds"; };
    // This comes outside a match, where nothing would hold it back, so following it would already
    // fail the check below.
    Push("ROOM_INVITE", "stranger", m_partyId);
    Friends().ChangeInGameState(true);
    Push("ROOM_INVITE", m_hostId, m_partyId);
    EXPECT_FALSE(RunUntil(hasFollowed, 3));
    Friends().ChangeInGameState(false);
    EXPECT_TRUE(RunUntil(hasFollowed, 1.1));
}

TEST_F(FriendsTest, APartyThatBrokeUpInAMatchDoesNotHoldBackTheNextOnesInvitation) {
    Friends().ChangeInGameState(true);
    Friends().ClearParty();
    ASSERT_TRUE(Await(Friends().JoinParty(m_partyId)));
    // The match has not been left, yet the mode changes with no frame run in between.
    Push("ROOM_INVITE", m_hostId, m_partyId);
    EXPECT_EQ(Profile().SelectedGameModeId.Value(), "team_rounds");
}

TEST_F(FriendsTest, ALookupThatIsNeverAnsweredDoesNotBlockTheNext) {
    int answers = 0;
    Friends().OnFriendsStatusUpdateEvent.Add(this, [&] { ++answers; });
    Friends().AddFriendFromInvite({m_hostId});
    // Cuts the connection before the lookup is answered; the later check for 0 answers makes sure
    // of it.
    Service<Network>().Disconnect();
    RunSeconds(1);
    Hub().Connection().ReconnectToLastRegion();
    ASSERT_TRUE(RunUntil([] { return Service<Network>().InLobby(); }));
    ASSERT_EQ(answers, 0);
    Friends().RequestFriendsStatusUpdate();
    EXPECT_TRUE(RunUntil([&] { return answers == 1; }, 1));
}

} // namespace
} // namespace game
