/*
 * Makes the server's HTTP calls as clients would and pins down status, exact JSON and push
 * messages. The helpers send signed requests in the name of a client's profileId; the tests check
 * the answers with Served and Refused and the mailboxes with Heard. Reading a mailbox empties it,
 * so the order of these reads matters: what one step leaves unread turns up in the next check.
 * Time comes from a stepped clock, which makes the timestamps fixed numbers.
 */
#include <fmt/format.h>

#include "contract.h"

namespace server {
namespace {

using enum HttpStatus;
using Texts = std::vector<std::string>;

constexpr double k_daySeconds = 24 * 60 * 60;

/// Each new push message as "ACTION from SENDER".
Texts Heard(TestClient& player) {
    Texts heard;
    for (const Node& message : player.TakeMessages())
        heard.push_back(message["action"].AsText() + " from " + message["senderId"].AsText());
    return heard;
}

HttpResponse Invite(TestClient& sender, const std::string& receiverId) {
    return sender.PostSigned("sendInvitation", {{"senderId", sender.profileId},
                                                {"senderAvatar", "scout"},
                                                {"senderNickname", "Sender"},
                                                {"receiverId", receiverId}});
}

HttpResponse Accept(TestClient& receiver, const Node& invitationId) {
    return receiver.PostSigned("acceptInvitation", {{"invitationId", invitationId},
                                                    {"senderId", receiver.profileId},
                                                    {"senderAvatar", "medic"},
                                                    {"senderNickname", nullptr}});
}

void Befriend(TestClient& sender, TestClient& receiver) {
    Invite(sender, receiver.profileId);
    // Takes the receiver's first message, so that mailbox must be empty beforehand; at throws when
    // no invitation came. Both mailboxes are empty afterwards, ready for a test's own checks.
    Accept(receiver, receiver.TakeMessages().at(0)["invitationId"]);
    sender.TakeMessages();
}

std::string CreateParty(TestClient& host) {
    const Node party = JsonOf(host.PostSigned(
        "createParty",
        {{"userId", host.profileId}, {"userAvatar", "scout"}, {"userNickname", "Host"}, {"regionId", "eu"}}));
    return party["PartyId"].AsText();
}

HttpResponse Join(TestClient& guest, const std::string& party) {
    return guest.PostSigned(
        "joinParty",
        {{"userId", guest.profileId}, {"userAvatar", "medic"}, {"userNickname", "Guest"}, {"partyId", party}});
}

HttpResponse Leave(TestClient& caller, const std::string& leaverId, const std::string& party) {
    return caller.PostSigned("leaveParty", {{"userId", leaverId}, {"partyId", party}});
}

HttpResponse InviteToParty(TestClient& sender, const std::string& party, const std::string& friendId) {
    return sender.PostSigned("inviteParty", {{"userId", sender.profileId},
                                             {"userAvatar", "scout"},
                                             {"userNickname", "Host"},
                                             {"partyId", party},
                                             {"friendId", friendId}});
}

HttpResponse ChangeCharacter(TestClient& sender, const std::string& party, const std::string& friendId) {
    return sender.PostSigned(
        "partyCharacterUpdated",
        {{"userId", sender.profileId}, {"userAvatar", "pilot"}, {"partyId", party}, {"friendId", friendId}});
}

HttpResponse CancelSearch(TestClient& sender, const std::string& party, const std::string& friendId) {
    return sender.PostSigned("partyCancelSearch",
                             {{"userId", sender.profileId}, {"partyId", party}, {"friendId", friendId}});
}

HttpResponse InviteToRoom(TestClient& sender, const std::string& party, const std::string& friendId) {
    // The last argument is the text to sign, in an order of its own: room name before game mode,
    // unlike the body. Ann inviting Bob signs annbobr7duel followed by the party id.
    return sender.PostSigned("roomInvite",
                             {{"userId", sender.profileId},
                              {"friendId", friendId},
                              {"gameMode", "duel"},
                              {"roomName", "r7"},
                              {"partyId", party}},
                             sender.profileId + friendId + "r7duel" + party);
}

/// The server takes a signed result once, and only near its own time: each report is a second after the one before,
/// from the stepped clock's start.
HttpResponse Report(TestClient& player, int score, bool isVictory, const char* region) {
    // Static, so the count runs on through the tests of one process and no two reports share a
    // timestamp. Ticks since the Unix epoch are divided down to seconds, and the increment comes
    // before use, so the first report is one second past the start.
    static int64_t timestamp = (platform::SteppedClock().UtcNow() - platform::k_unixEpoch) / platform::k_ticksPerSecond;
    return player.PostSigned("updateLeaderboard", {{"userId", player.profileId},
                                                   {"nickname", "Nick"},
                                                   {"xp", 1234},
                                                   {"score", score},
                                                   {"isVictory", isVictory},
                                                   {"region", region},
                                                   {"timestamp", ++timestamp}});
}

TEST_P(Contract, ASignedRequestNeedsTheKeyAndItsValuesUntouched) {
    const Values rename{{"userId", "ann"}, {"newNickname", "Ann"}};
    EXPECT_TRUE(Served(m_ann.PostSigned("updateNickname", rename)));
    EXPECT_TRUE(Refused(m_ann.Post("updateNickname", rename), Unauthorized));
    // The third argument replaces the signed text, so this signature is made with the right key
    // over values that differ from those sent.
    EXPECT_TRUE(Refused(m_ann.PostSigned("updateNickname", rename, "annOther"), Unauthorized));
    m_ann.apiKey = "another key";
    EXPECT_TRUE(Refused(m_ann.PostSigned("updateNickname", rename), Unauthorized));
}

TEST_P(Contract, TheSharedKeyLetsNobodyActAsAnother) {
    // The friendship and the party exist first, so a call such as removeFriend or ChangeCharacter
    // is refused for who sends it and not for want of a friend or a party.
    Befriend(m_ann, m_bob);
    const std::string party = CreateParty(m_ann);
    Join(m_bob, party);
    TestClient eve = Player("eve");
    // Only the claimed id changes; whatever else Player set up for Eve stays, and that is what
    // gives the claim away.
    eve.profileId = "ann";

    for (const HttpResponse& response : {
             eve.PostSigned("updateFcmToken", {{"userId", "ann"}, {"fcmToken", protocol::PushTokenOf("eve-device")}}),
             eve.PostSigned("updateFcmToken", {{"userId", "eve"}, {"fcmToken", protocol::PushTokenOf("ann-device")}}),
             eve.PostSigned("removeFriend", {{"userId", "ann"}, {"friendId", "bob"}}),
             eve.PostSigned("createParty", {{"userId", "ann"}}),
             eve.PostSigned("updateNickname", {{"userId", "ann"}, {"newNickname", "Fool"}}),
             eve.GetSigned("getFriendsList", "ann"),
             eve.GetSigned("getPendingInvitations", "ann"),
             Invite(eve, "eve"),
             Accept(eve, "any"),
             Join(eve, party),
             Leave(eve, "ann", party),
             InviteToParty(eve, party, "bob"),
             ChangeCharacter(eve, party, "bob"),
             CancelSearch(eve, party, "bob"),
             InviteToRoom(eve, party, "bob"),
             Report(eve, 1, true, "eu"),
         })
        EXPECT_TRUE(Refused(response));
    // A refusal must also leave others undisturbed: Bob, the target of several of these calls,
    // gets no push message.
    EXPECT_EQ(Heard(m_bob), Texts{});
}

TEST_P(Contract, AnAcceptedInvitationMakesFriends) {
    EXPECT_TRUE(Refused(Invite(m_ann, "ann"), BadRequest));
    EXPECT_TRUE(Refused(Invite(m_ann, "nobody"), NotFound));
    Invite(m_ann, "bob");
    // The repeat neither sends a second message nor adds a second pending entry.
    Invite(m_ann, "bob");
    const std::vector<Node> messages = m_bob.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string id = messages[0]["invitationId"].AsText();
    EXPECT_EQ(messages[0]["action"], Node("NEW_INVITATION"));
    // The whole body is compared, so field names and their order are part of the contract.
    // Timestamp is the clock's start in milliseconds.
    EXPECT_EQ(m_bob.GetSigned("getPendingInvitations", "bob").body,
              R"([{"Id":")" + id +
                  R"(","SenderId":"ann","SenderAvatar":"scout","SenderNickname":"Sender",)"
                  R"("ReceiverId":"bob","Status":"pending","Timestamp":1894190400000}])");

    EXPECT_TRUE(Refused(Accept(m_ann, id)));
    ASSERT_TRUE(Served(Accept(m_bob, id)));
    EXPECT_EQ(Heard(m_ann), Texts{"ACCEPTED_INVITATION from bob"});
    EXPECT_EQ(m_bob.GetSigned("getPendingInvitations", "bob").body, "[]");
    // Friendship holds both ways, so an invitation in the other direction conflicts too.
    EXPECT_TRUE(Refused(Invite(m_bob, "ann"), Conflict));

    m_bob.PostSigned("updateNickname", {{"userId", "bob"}, {"newNickname", "Bobby"}});
    EXPECT_EQ(m_ann.GetSigned("getFriendsList", "ann").body,
              R"([{"FriendId":"bob","FriendAvatar":"medic","FriendNickname":"Bobby"}])");
    m_ann.PostSigned("removeFriend", {{"userId", "ann"}, {"friendId", "bob"}});
    EXPECT_EQ(m_bob.GetSigned("getFriendsList", "bob").body, "[]");
}

TEST_P(Contract, OnlyItsReceiverDeclinesAnInvitation) {
    Invite(m_ann, "bob");
    const Node id = m_bob.TakeMessages().at(0)["invitationId"];
    EXPECT_TRUE(Refused(m_ann.PostSigned("declineInvitation", {{"invitationId", id}})));
    EXPECT_TRUE(Served(m_bob.PostSigned("declineInvitation", {{"invitationId", id}})));
    EXPECT_TRUE(Refused(Accept(m_bob, id), NotFound));
}

TEST_P(Contract, APartyRunsItsCourse) {
    Befriend(m_ann, m_bob);
    const std::string party = CreateParty(m_ann);
    EXPECT_EQ(party.size(), 6u);
    InviteToParty(m_ann, party, "bob");
    EXPECT_EQ(Heard(m_bob), Texts{"PARTY_INVITE from ann"});

    EXPECT_EQ(Join(m_bob, party).body, R"({"OwnerId":"ann","PartyId":")" + party +
                                           R"(","RegionId":"eu","Members":[)"
                                           R"({"FriendId":"ann","FriendAvatar":"scout","FriendNickname":"Host"},)"
                                           R"({"FriendId":"bob","FriendAvatar":"medic","FriendNickname":"Guest"}],)"
                                           R"("CreationTime":1894190400000})");
    EXPECT_TRUE(Served(m_bob.PostSigned("notifyPartyMembers", {{"partyId", party}})));
    ChangeCharacter(m_bob, party, "ann");
    CancelSearch(m_ann, party, "bob");
    EXPECT_EQ(Heard(m_ann), (Texts{"NEW_PARTY_MEMBER from bob", "PARTY_CHARACTER_UPDATED from bob"}));
    EXPECT_EQ(Heard(m_bob), Texts{"PARTY_SEARCH_CANCELED from ann"});

    // The request carries neither nickname nor avatar; the server has to add Host and scout from
    // what Ann gave with earlier party calls.
    InviteToRoom(m_ann, party, "bob");
    EXPECT_EQ(WriteJson(m_bob.TakeMessages().at(0)),
              R"({"action":"ROOM_INVITE","senderId":"ann","senderNickname":"Host","senderAvatar":"scout","partyId":")" +
                  party + R"(","roomName":"r7","gameMode":"duel"})");

    // The owner may put a guest out, and both hear of it as sent by the one who left. When the
    // owner leaves, the party ends, so a later join finds nothing.
    ASSERT_TRUE(Served(Leave(m_ann, "bob", party)));
    EXPECT_EQ(Heard(m_ann), Texts{"PARTY_MEMBER_LEFT from bob"});
    EXPECT_EQ(Heard(m_bob), Texts{"PARTY_MEMBER_LEFT from bob"});
    ASSERT_TRUE(Served(Leave(m_ann, "ann", party)));
    EXPECT_TRUE(Refused(Join(m_bob, party), NotFound));
}

TEST_P(Contract, APartyKeepsStrangersOutAndItsGuestInPlace) {
    TestClient eve = Player("eve");
    // Eve is Bob's friend but not Ann's. Ann therefore cannot invite her, and Eve's own attempt to
    // invite Bob further down is refused although the two are friends.
    Befriend(eve, m_bob);
    const std::string party = CreateParty(m_ann);
    EXPECT_TRUE(Refused(InviteToParty(m_ann, party, "eve")));
    Join(m_bob, party);
    m_ann.TakeMessages();

    EXPECT_TRUE(Refused(Join(eve, party), Conflict));
    // Eve is no member, and Bob is a member without the owner's rights: he can neither put Ann
    // out, cancel her search nor invite her to a room. In the last row Ann is the owner, but Eve,
    // her target, is outside the party.
    for (const HttpResponse& response : {
             eve.PostSigned("notifyPartyMembers", {{"partyId", party}}),
             InviteToParty(eve, party, "bob"),
             ChangeCharacter(eve, party, "ann"),
             Leave(eve, "bob", party),
             Leave(eve, "eve", party),
             Leave(m_bob, "ann", party),
             CancelSearch(m_bob, party, "ann"),
             InviteToRoom(m_bob, party, "ann"),
             InviteToRoom(m_ann, party, "eve"),
         })
        EXPECT_TRUE(Refused(response));
    EXPECT_EQ(Heard(m_ann), Texts{});

    // Creating a party takes Bob out of Ann's, which tells Ann and frees the seat. Eve then gets
    // in without an invitation.
    CreateParty(m_bob);
    EXPECT_EQ(Heard(m_ann), Texts{"PARTY_MEMBER_LEFT from bob"});
    EXPECT_TRUE(Served(Join(eve, party)));
}

TEST_P(Contract, PartiesAndPushMessagesGrowStale) {
    const std::string party = CreateParty(m_ann);
    Invite(m_ann, "bob");
    // At exactly one day the unread message is gone but the party still admits Bob. A millisecond
    // more ends it, so Bob's joining has not prolonged its life.
    m_clock.Advance(k_daySeconds);
    EXPECT_EQ(Heard(m_bob), Texts{});
    EXPECT_TRUE(Served(Join(m_bob, party)));
    m_clock.Advance(0.001);
    EXPECT_TRUE(Refused(CancelSearch(m_ann, party, "bob"), NotFound));
}

// A client polls its mailbox over and over with the same request; an empty answer must not outlast the next message,
// whether this server wrote it or another process did.
TEST_P(Contract, AnEmptyMailboxAskedAgainHearsWhatComesNext) {
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_EQ(Heard(m_bob), Texts{});
    Invite(m_ann, "bob");
    EXPECT_EQ(Heard(m_bob), Texts{"NEW_INVITATION from ann"});
    EXPECT_EQ(Heard(m_bob), Texts{});
    EXPECT_EQ(Heard(m_bob), Texts{});
    // Writes the row past the server, as another process would, so the server's own sending cannot
    // be what refreshes the empty answer. The expiry is far off, so the message does not lapse
    // first.
    OpenDatabase().Sql().Run("INSERT INTO messages (device, user, expires, data) VALUES (?, ?, ?, ?)",
                             {"bob-device", "bob", int64_t{1} << 50, R"({"action": "NOTE", "senderId": "operator"})"});
    EXPECT_EQ(Heard(m_bob), Texts{"NOTE from operator"});
    EXPECT_EQ(Heard(m_bob), Texts{});
}

TEST_P(Contract, LeaderboardsArePublicRegionalAndMonthly) {
    // Win, win, loss, win: 4 battles, 3 victories and a longest streak of 2. The 70 comes from the
    // lost battle, so a loss counts towards the best score too.
    for (const bool isVictory : {true, true, false, true})
        ASSERT_TRUE(Served(Report(m_ann, isVictory ? 10 : 70, isVictory, "eu")));
    Report(m_bob, 900, true, "us");
    TestClient visitor = Device("visitor");
    visitor.credential = {};

    const std::string ann =
        R"({"userId":"ann","nickname":"Nick","xp":1234,"totalBattles":4,"bestScore":70,"maxWinStreak":2,"totalVictories":3})";
    // Bob's record is taken from one call and expected inside the other, so both must write a
    // record alike. Ann comes first in spite of Bob's 900, so the best score alone does not set
    // the order.
    const std::string bob = visitor.Get("getPlayerStats?userId=bob&region=us").body;
    EXPECT_EQ(visitor.Get("getTopPlayers").body, fmt::format("[{},{}]", ann, bob));
    EXPECT_EQ(visitor.Get("getTopPlayers?region=eu").body, fmt::format("[{}]", ann));
    EXPECT_TRUE(Refused(visitor.Get("getPlayerStats?userId=ann&region=us"), NotFound));

    // The clock starts in January, so 23 days later a new month has begun. The board is empty
    // although nothing was deleted by a call, since last month's results no longer count.
    m_clock.Advance(23 * k_daySeconds);
    EXPECT_EQ(visitor.Send(HttpMethod::Post, "getServerTime").body,
              R"({"success":true,"utcTime":"2030-02-01T12:00:00.0000000Z"})");
    EXPECT_EQ(visitor.Get("getTopPlayers").body, "[]");
}

} // namespace
} // namespace server
