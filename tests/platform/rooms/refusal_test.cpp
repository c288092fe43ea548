/*
 * Drives scripted clients against a room server and checks which requests it refuses, silently
 * drops or answers with a disconnect. A test puts peers into a room or the lobby, sends requests,
 * lets time pass with Settle or Wait, and then compares what each peer recorded: refusals,
 * disconnects, calls and destroyed views. Joining order matters in the arena, since the first peer
 * to enter is its master. Time is part of the rules too, so the length and place of a wait often
 * decide which answer is right.
 */
#include "contract.h"

#include "platform/base/log.h"

namespace platform {
namespace {

namespace request = protocol::request;
using testing::ElementsAre;
using testing::IsEmpty;

/// Counts the errors that a failed connect logs, since the game watches for them.
struct ConnectFailures {
    int count = 0;
    // The callback holds `this`, so the object has to stay where it was built. It comes after
    // `count` so that the counter exists before the first line can arrive and until the listener
    // is gone.
    LogListener listener{[this](LogLevel level, std::string_view line) {
        count += level == LogLevel::Error &&
                 line.starts_with("Failed to connect to server after testing each known IP. Error(s):");
    }};
};

// Gives the encoded form of a request, so that a test can feed it through GoodbyeAfter in an order
// that a client would not use.
protocol::Bytes PacketOf(const protocol::Request& request) {
    protocol::Bytes bytes;
    protocol::Encode(request, bytes);
    return bytes;
}

/// Everything that only a master may do, aimed at `other`.
std::vector<protocol::Request> MastersRequests(ActorNumber sender, ActorNumber other) {
    // Each request would leave a mark that ExpectUntouched looks for in `other`, such as the seed
    // in the room's properties or the team in its own. The view carries the sender's own actor
    // number, so it is the role and not the ownership that decides.
    return {request::SetRoomProperties{{{"seed", 1}}},
            request::ChangeAccess{request::AccessChange::Close},
            request::SetPlayerProperties{other, {{"team", 1}}},
            request::Instantiate{.view = protocol::CreatedViewId(sender, 1, true)},
            request::SetMaster{other},
            request::Kick{other}};
}

// Looks at the room through the eyes of a bystander who is not the master. The ASSERT leaves only
// this helper, not the calling test, but it keeps the lines below from using a room that the peer
// has left.
void ExpectUntouched(ScriptedPeer& peer) {
    ASSERT_TRUE(peer.InRoom());
    EXPECT_TRUE(peer.CurrentRoom()->IsOpen() && peer.CurrentRoom()->Properties().IsEmpty());
    EXPECT_TRUE(peer.LocalPlayer().Properties().IsEmpty() && !peer.IsMasterClient());
    EXPECT_TRUE(peer.instantiated.empty() && peer.destroyed.empty() && peer.refusals.empty());
}

TEST_P(RoomContract, RefusesTheMastersRightsToAnybodyElse) {
    ScriptedPeer& ann = InArena("ann");
    ScriptedPeer &bob = InArena("bob"), &cat = InArena("cat");
    // MastersRequests gives six requests and the line below adds a seventh, so bob must collect
    // exactly seven refusals.
    auto requests = MastersRequests(bob.Actor(), cat.Actor());
    // While the room waits for its match, nobody takes the role for itself either.
    requests.push_back(request::SetMaster{bob.Actor()});
    for (const protocol::Request& each : requests)
        bob.Send(each);
    Settle();
    EXPECT_EQ(bob.refusals, std::vector(requests.size(), Refusal::NotMaster));
    ExpectUntouched(cat);
    ASSERT_TRUE(ann.IsMasterClient());

    // Once the master has closed the room for its match, naming itself master is open to anybody, for the frame-rate
    // hand-over takes the role that way; but it does not let the new master remove a player who has passed the match's
    // set-up, nor take back what that player has shown.
    ann.CurrentRoom()->SetOpen(false);
    const protocol::Properties ready{
        {"pll", true}, {"ppi", true}, {"pt", uint8_t{2}}, {"pid", uint8_t{0}}, {"pitid", uint8_t{1}}};
    cat.Send(request::SetPlayerProperties{cat.Actor(), ready});
    // Ten seconds is longer than both set-up waits, 5 s and 8 s, so the kick below is refused
    // because cat is ready and not because it comes too early.
    Wait(10);
    bob.Send(request::SetMaster{bob.Actor()});
    Settle();
    ASSERT_TRUE(bob.IsMasterClient());
    bob.refusals.clear();
    // Of these four requests only the last gets through: "pt" may go on from 2 to 3 but not back
    // to 0, "pll" may not be taken back, and the kick is refused. That leaves three refusals.
    bob.Send(request::SetPlayerProperties{cat.Actor(), {{"pll", false}}});
    bob.Send(request::SetPlayerProperties{cat.Actor(), {{"pt", uint8_t{0}}}});
    bob.Send(request::Kick{cat.Actor()});
    bob.Send(request::SetPlayerProperties{cat.Actor(), {{"pt", uint8_t{3}}}});
    Settle();
    EXPECT_EQ(bob.refusals, std::vector(3, Refusal::NotOwner));
    ASSERT_TRUE(cat.InRoom());
    EXPECT_EQ(cat.LocalPlayer().Properties().Get<uint8_t>("pt"), 3);
    EXPECT_EQ(cat.LocalPlayer().Properties().Get<bool>("pll"), true);
}

/// A kick removes a player who holds up the match's set-up once the wait for what it lacks has run out: its level
/// loaded, 8 s after the master closed the room, or its team, ids and character, 5 s after. Two resends' time is
/// allowed for the close's way to the server. In the waiting room nobody is kicked, however long it waits.
TEST_P(RoomContract, AKickRemovesOnlyAPlayerWhoseWaitInTheSetUpHasRunOut) {
    ScriptedPeer& ann = InArena("ann");
    ScriptedPeer &loading = InArena("bob"), &unassigned = InArena("cat");
    // This player has its level loaded but lacks the rest, so the shorter wait applies to it. The
    // other one sends nothing at all and is held to the longer wait for its level.
    unassigned.Send(request::SetPlayerProperties{unassigned.Actor(), {{"pll", true}}});
    // Skips a victim who has already gone, so that the master's count of refusals grows only by
    // kicks at players still in the room.
    const auto kickBoth = [&] {
        for (ScriptedPeer* victim : {&loading, &unassigned})
            if (victim->InRoom())
                ann.Send(request::Kick{victim->Actor()});
        Settle();
    };
    // Both are refused after a minute in the open room and again 2.9 s after the close, which
    // makes the four refusals below.
    Wait(60);
    kickBoth();
    ann.CurrentRoom()->SetOpen(false);
    Wait(2.9);
    kickBoth();
    EXPECT_EQ(ann.refusals, std::vector(4, Refusal::NotOwner));
    EXPECT_TRUE(loading.InRoom() && unassigned.InRoom());

    // With 2 s allowed for resends, the waits end about 3 s and 6 s after the close. The kicks at
    // 3.1 s and 5.9 s are each refused once for the loading player, which brings the refusals from
    // four to six, and the one at 6.1 s removes it.
    Wait(0.2);
    kickBoth();
    EXPECT_TRUE(loading.InRoom());
    EXPECT_THAT(unassigned.disconnects, ElementsAre(DisconnectCause::Kicked));
    Wait(2.8);
    kickBoth();
    EXPECT_TRUE(loading.InRoom());
    Wait(0.2);
    kickBoth();
    EXPECT_THAT(loading.disconnects, ElementsAre(DisconnectCause::Kicked));
    EXPECT_EQ(ann.refusals.size(), 6u);
}

// For a short time after the switch, the old master's requests vanish without a refusal, as it
// could not have known better. Its instantiation is answered with a destroy sent to it alone, so
// that it does not keep an object that nobody else has.
TEST_P(RoomContract, QuietlyDropsWhatAMasterSentJustBeforeItHeardOfTheSwitch) {
    ScriptedPeer &ann = InArena("ann"), &bob = InArena("bob"), &cat = InArena("cat");
    ann.Send(request::SetMaster{bob.Actor()});
    Settle();
    ASSERT_TRUE(bob.IsMasterClient());
    for (const protocol::Request& each : MastersRequests(ann.Actor(), cat.Actor()))
        ann.Send(each);
    // Outlasts the time in which such requests are forgiven, so the property set below is refused
    // like anybody else's.
    Wait(10);
    EXPECT_THAT(ann.refusals, IsEmpty());
    EXPECT_THAT(ann.destroyed, ElementsAre(protocol::CreatedViewId(ann.Actor(), 1, true)));
    ExpectUntouched(cat);

    ann.CurrentRoom()->SetProperty("seed", 1);
    Settle();
    EXPECT_THAT(ann.refusals, ElementsAre(Refusal::NotMaster));
}

TEST_P(RoomContract, RefusesToMakeOrDestroyAnotherPlayersObjects) {
    ScriptedPeer &ann = InArena("ann"), &bob = InArena("bob"), &cat = InArena("cat");
    // Cat never creates this view. Bob is refused both for making it in cat's name and for
    // destroying it, and likewise for the placed view, hence four refusals.
    const ViewId cats = protocol::CreatedViewId(cat.Actor(), 1, false);
    bob.Send(request::Instantiate{.view = cats});
    bob.Send(request::Instantiate{.view = protocol::PlacedViewId(5)});
    bob.Destroy(cats);
    bob.Destroy(protocol::PlacedViewId(5));
    Settle();
    EXPECT_EQ(bob.refusals, std::vector(4, Refusal::NotOwner));
    ExpectUntouched(cat);

    const ViewId bobs = bob.Instantiate("Wall");
    bob.Destroy(bobs);
    // Settling between the two destroys fixes the order in which cat hears of them, since they
    // come from different clients. The master may destroy a view of another player, here even one
    // that was never made.
    Settle();
    ann.Destroy(cats);
    Settle();
    EXPECT_THAT(cat.destroyed, ElementsAre(bobs, cats));
}

TEST_P(RoomContract, RefusesJoinsAndCreatesWithTheReasonAndKeepsTheClientInTheLobby) {
    // The rooms "closed", "full" and later "own" use up the three places, so only the last create
    // meets the limit.
    StartServer({.maxRooms = 3});
    InLobby("a").CreateRoom("closed", {.isOpen = false});
    InLobby("b").CreateRoom("full", {.maxPlayers = 1});
    // Both peers carry the same user name, which is what makes the join of "own" fail with
    // AlreadyJoined once the twin is inside.
    ScriptedPeer &twin = InLobby("ann"), &ann = InLobby("ann");
    // The request is sent while the arguments are evaluated, so Settle then brings its answer.
    // Taking the refusals out each time makes every call account for exactly one.
    const auto expectRefusal = [&](bool accepted, Refusal reason) {
        Settle();
        EXPECT_TRUE(accepted && ann.InLobby());
        EXPECT_THAT(std::exchange(ann.refusals, {}), ElementsAre(reason));
    };
    expectRefusal(ann.JoinRoom("closed"), Refusal::RoomClosed);
    expectRefusal(ann.JoinRoom("full"), Refusal::RoomFull);
    expectRefusal(ann.JoinRoom("absent"), Refusal::RoomNotFound);
    expectRefusal(ann.JoinRandomRoom({}), Refusal::NoMatchFound);
    expectRefusal(ann.CreateRoom("full", {}), Refusal::RoomExists);
    expectRefusal(ann.CreateRoom(std::string(protocol::k_maxNameBytes + 1, 'x'), {}), Refusal::TooLarge);
    expectRefusal(ann.CreateRoom("", {.maxPlayers = protocol::k_maxRoomPlayers + 1}), Refusal::TooLarge);
    expectRefusal(ann.Send(request::Call{}), Refusal::WrongState);
    expectRefusal(ann.Send(request::FindFriends{std::vector<std::string>(protocol::k_maxPresenceLookups + 1)}),
                  Refusal::TooLarge);

    // Created this late because it fills the server, and the creates above are to be judged by
    // their own faults.
    twin.CreateRoom("own", {});
    Settle();
    expectRefusal(ann.JoinRoom("own"), Refusal::AlreadyJoined);
    expectRefusal(ann.CreateRoom("fourth", {}), Refusal::TooManyRooms);
}

TEST_P(RoomContract, RefusesPropertiesThatGrowTooLargeAndKeepsTheOldOnes) {
    ScriptedPeer& ann = InArena("ann");
    // One half fits together with its key, but two halves fill the limit and their keys go beyond
    // it. Room and player are measured apart, so each keeps "first" and refuses "second".
    const std::string half(protocol::k_maxPropertyBytes / 2, 'x');
    for (const char* key : {"first", "second"}) {
        ann.CurrentRoom()->SetProperty(key, half);
        ann.LocalPlayer().SetProperty(key, half);
    }
    Settle();
    EXPECT_EQ(ann.refusals, std::vector(2, Refusal::TooLarge));
    EXPECT_EQ(ann.CurrentRoom()->Properties(), (NetworkProperties{{"first", half}}));
    EXPECT_EQ(ann.LocalPlayer().Properties(), (NetworkProperties{{"first", half}}));
}

TEST_P(RoomContract, NobodyCanPoseAsAnotherUser) {
    ConnectFailures failures;
    ScriptedPeer& thief = NewPeer("ann");
    // Answers with the proof of another user whatever it is asked for, while the peer calls itself
    // ann.
    thief.SetEndpoint({[this] { return OpenLink(); }, [](std::string_view) { return "proof of thief"; }});
    thief.ConnectToBestRegion();
    Settle();
    EXPECT_THAT(thief.disconnects, ElementsAre(DisconnectCause::AuthenticationFailed));
    EXPECT_EQ(failures.count, 1);
}

TEST_P(RoomContract, AConnectThatFailsEndsInADisconnect) {
    ConnectFailures failures;
    StartServer({.maxConnections = 2});
    ScriptedPeer &lost = NewPeer("lost"), &astray = NewPeer("astray"), &extra = NewPeer("extra");
    lost.SetEndpoint({[] { return ConnectOverEnet("no port"); }});
    lost.ConnectToNameServer();
    astray.ConnectToRegion("moon");
    // Lets the first two failures finish before ann and bob take the only two connections, so that
    // `extra` is the one to find the server full.
    Settle();
    InLobby("ann");
    InLobby("bob");
    extra.ConnectToBestRegion();
    Settle();
    EXPECT_THAT(lost.disconnects, ElementsAre(DisconnectCause::ConnectFailed));
    EXPECT_THAT(astray.disconnects, ElementsAre(DisconnectCause::InvalidRegion));
    EXPECT_THAT(extra.disconnects, ElementsAre(DisconnectCause::ServerFull));
    EXPECT_EQ(failures.count, 3);
}

TEST_P(RoomContract, EndsConnectionsThatDoNotSpeakTheProtocol) {
    using enum DisconnectCause;
    const protocol::Bytes hello = PacketOf(request::Hello{});
    NetworkValue deep;
    for (int depth = 0; depth < 100; ++depth)
        deep = NetworkArray{deep};
    // The arguments alone are as large as a whole request may be, so the encoded call is certain
    // to exceed the limit.
    const protocol::Bytes large(protocol::k_maxRequestBytes);

    // A greeting is enough to keep an idle connection open for the full 60 s, whereas silence ends
    // in a handshake timeout. Greeting twice, or asking for anything before the greeting, breaks
    // the protocol.
    EXPECT_EQ(GoodbyeAfter({hello}, 60), std::nullopt);
    EXPECT_EQ(GoodbyeAfter({}, 60), HandshakeTimeout);
    EXPECT_EQ(GoodbyeAfter({PacketOf(request::Hello{.protocolVersion = 0})}), IncompatibleVersion);
    EXPECT_EQ(GoodbyeAfter({PacketOf(request::EnterRegion{"eu"})}), ProtocolError);
    EXPECT_EQ(GoodbyeAfter({hello, hello}), ProtocolError);
    EXPECT_EQ(GoodbyeAfter({hello, {255, 1, 2}}), ProtocolError);
    EXPECT_EQ(GoodbyeAfter({hello, PacketOf(request::SetRoomProperties{{{"deep", deep}}})}), ProtocolError);
    // The hosted transport does not even begin a packet larger than a request, and the sender's resends go unanswered
    // until its link times out.
    const auto oversized = GetParam() == Form::Hosted ? std::nullopt : std::optional(ProtocolError);
    EXPECT_EQ(GoodbyeAfter({hello, PacketOf(request::Call{.arguments = large})}), oversized);
}

TEST_P(RoomContract, DisconnectsAFlooderAndNobodyElse) {
    StartServer({.packets = {.perSecond = 20, .burst = 50}, .bytes = {.perSecond = 1000, .burst = 5000}});
    ScriptedPeer &ann = InArena("ann"), &chatty = InArena("chatty"), &bulky = InArena("bulky");
    for (int second = 0; second < 10; ++second) {
        // Fifteen calls a second stay below the 20 allowed and below the burst of 50, so all 150
        // reach ann.
        for (int call = 0; call < 15; ++call)
            chatty.Call(7, "TalkRPC");
        Wait(1);
    }
    EXPECT_EQ(ann.calls.size(), 150u);

    // Sixty calls at once exceed even an unused burst of 50. The single call of 6000 bytes counts
    // as one packet and so can only break the byte limit of 5000.
    for (int call = 0; call < 60; ++call)
        chatty.Call(7, "TalkRPC");
    bulky.Call(7, "DumpRPC", {NetworkBytes(6000)});
    Settle();
    EXPECT_THAT(chatty.disconnects, ElementsAre(DisconnectCause::RateLimitExceeded));
    EXPECT_THAT(bulky.disconnects, ElementsAre(DisconnectCause::RateLimitExceeded));
    EXPECT_TRUE(ann.InRoom());
}

} // namespace
} // namespace platform
