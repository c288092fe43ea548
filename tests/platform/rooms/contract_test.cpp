/*
 * States what a client may expect of a room server, and holds the embedded and the hosted form to
 * the same answers. A request only queues something; its effect shows after Settle, or after Wait
 * where time must pass. Several tests use the gap on purpose, by making a second request before
 * the first has been answered. The first to enter a room is its master, so the order of the
 * InArena calls decides the roles.
 */
#include "contract.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The key "mode" is listed for the lobby, so others can see it from outside; the filter below asks
// for the same mode and the same size.
const RoomOptions k_duoOptions{.maxPlayers = 3, .properties = {{"mode", uint8_t{2}}}, .lobbyKeys = {"mode"}};
const RoomFilter k_duoFilter{.properties = {{"mode", uint8_t{2}}}, .maxPlayers = 3};

TEST_P(RoomContract, WalksFromTheNameServerIntoARoomAndBack) {
    ScriptedPeer& ann = NewPeer("ann");
    std::string story;
    // The words are appended in the order in which the events fire, so one string checks both
    // which events came and their sequence.
    const auto note = [&](auto& event, const char* word) { event.Add(this, [&story, word] { story += word; }); };
    note(ann.OnConnected, "connected ");
    note(ann.OnRegionListReceived, "regions ");
    note(ann.OnConnectedToMaster, "master ");
    note(ann.OnJoinedLobby, "+lobby ");
    note(ann.OnLeftLobby, "-lobby ");
    note(ann.OnCreatedRoom, "created ");
    note(ann.OnJoinedRoom, "+room ");
    note(ann.OnLeftRoom, "-room ");
    note(ann.OnPreDisconnected, "pre ");
    note(ann.OnDisconnected, "gone");

    // Without a connection the request is refused at once by its return value.
    EXPECT_FALSE(ann.CreateRoom("early", {}));
    const std::pair<std::function<bool()>, ClientState> steps[] = {
        {[&] { return ann.ConnectToNameServer(); }, ClientState::ConnectedToNameServer},
        {[&] { return ann.ConnectToRegion(ann.Regions().at(1).code); }, ClientState::ConnectedToMasterServer},
        {[&] { return ann.JoinLobby(); }, ClientState::JoinedLobby},
        {[&] { return ann.CreateRoom("", {.isOpen = false}); }, ClientState::Joined},
        {[&] { return ann.LeaveRoom(); }, ClientState::ConnectedToMasterServer},
        {[&] { return ann.Disconnect(), true; }, ClientState::Disconnected},
    };
    for (const auto& [request, outcome] : steps) {
        ASSERT_TRUE(request());
        // An accepted request must not change the state to its outcome before the server has
        // answered.
        EXPECT_NE(ann.State(), outcome);
        Settle();
        ASSERT_EQ(ann.State(), outcome);
    }
    // Creating a room leaves the lobby first, and leaving the room leads back to the master
    // server, hence the second "master".
    EXPECT_EQ(story, "connected regions master +lobby -lobby created +room -room master pre gone");
    EXPECT_EQ(ann.RegionCode(), "us");
    EXPECT_THAT(ann.disconnects, ElementsAre(DisconnectCause::ByClient));
    // Both counts are unsigned, so a sum of zero means that each is zero.
    EXPECT_EQ(m_server->ConnectionCount() + m_server->RoomCount(), 0u);
}

// "fuller" holds b and c, "emptier" only a, and both take three. The first four searches each miss
// in one respect: region, version, mode or size. Then h takes the last place in "fuller", which
// leaves "emptier" for i.
TEST_P(RoomContract, RandomJoinFillsTheFullestMatchingRoomOfItsRegionAndVersion) {
    InLobby("a").CreateRoom("emptier", k_duoOptions);
    InLobby("b").CreateRoom("fuller", k_duoOptions);
    // No Settle is needed here, because the next InLobby settles the whole group and so completes
    // this join.
    InLobby("c").JoinRoom("fuller");

    const auto roomFound = [&](ScriptedPeer& peer, const RoomFilter& filter) {
        peer.JoinRandomRoom(filter);
        Settle();
        return peer.InRoom() ? peer.CurrentRoom()->Name() : "none";
    };
    EXPECT_EQ(roomFound(InLobby("d", "us"), k_duoFilter), "none");
    EXPECT_EQ(roomFound(InLobby("e", "eu", "2"), k_duoFilter), "none");
    EXPECT_EQ(roomFound(InLobby("f"), {.properties = {{"mode", uint8_t{3}}}}), "none");
    EXPECT_EQ(roomFound(InLobby("g"), {.maxPlayers = 4}), "none");
    EXPECT_EQ(roomFound(InLobby("h"), k_duoFilter), "fuller");
    EXPECT_EQ(roomFound(InLobby("i"), k_duoFilter), "emptier");
}

TEST_P(RoomContract, TwoWhoSearchAtOnceEndUpTogether) {
    ScriptedPeer &ann = InLobby("ann"), &bob = InLobby("bob");
    // Both requests are queued before either is answered. The second must find the room that the
    // first has just made, not open another.
    ann.JoinRandomOrCreateRoom(k_duoFilter, k_duoOptions);
    bob.JoinRandomOrCreateRoom(k_duoFilter, k_duoOptions);
    Settle();
    ASSERT_TRUE(ann.InRoom() && bob.InRoom());
    EXPECT_EQ(ann.CurrentRoom()->PlayerCount(), 2);
    // Exactly one of the two is the master.
    EXPECT_NE(ann.IsMasterClient(), bob.IsMasterClient());
    EXPECT_EQ(ann.CurrentRoom()->FindPlayer(bob.Actor())->Nickname(), "Nick bob");
    // User ids stay hidden unless the room was created with publishUserIds.
    EXPECT_EQ(ann.CurrentRoom()->FindPlayer(bob.Actor())->UserId(), "");
}

TEST_P(RoomContract, KeepsPlacesForExpectedUsersUntilTheyAreCleared) {
    ScriptedPeer &host = InLobby("host"), &guest = InLobby("guest"), &stranger = InLobby("stranger");
    host.CreateRoom("party", {.maxPlayers = 2, .publishUserIds = true, .expectedUsers = {"host", "guest"}});
    Settle();
    // Only the host is inside, but the other of the two places is held for the guest, so the
    // stranger is told that the room is full.
    stranger.JoinRoom("party");
    Settle();
    guest.JoinRoom("party", {"host", "guest"});
    Settle();
    EXPECT_THAT(stranger.refusals, ElementsAre(Refusal::RoomFull));
    ASSERT_TRUE(guest.InRoom());
    EXPECT_EQ(host.CurrentRoom()->FindPlayer(guest.Actor())->UserId(), "guest");

    guest.LeaveRoom();
    // The guest's leaving alone does not give up the reserved place; clearing the expected users
    // does.
    host.CurrentRoom()->ClearExpectedUsers();
    Settle();
    stranger.JoinRoom("party");
    Settle();
    EXPECT_TRUE(stranger.InRoom());
}

TEST_P(RoomContract, LobbyHearsOfVisibleRoomsAndTheirListedKeysOnly) {
    ScriptedPeer &watcher = InLobby("watcher"), &ann = InLobby("ann");
    std::vector<RoomInfo> news;
    watcher.OnRoomListUpdate.Add(this, [&](const auto& rooms) { news.insert(news.end(), rooms.begin(), rooms.end()); });
    RoomOptions options = k_duoOptions;
    // This key is not listed for the lobby, so the news about the room must leave it out.
    options.properties.Set("seed", 7);
    ann.CreateRoom("open", options);
    InLobby("bob").CreateRoom("secret", {.isVisible = false});
    Wait(1);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].properties, k_duoOptions.properties);
    // The hidden room is missing from the news but counts here: two rooms with one player each,
    // and the watcher alone on the master server.
    EXPECT_EQ(watcher.Statistics(), (LobbyStatistics{.rooms = 2, .playersOnMaster = 1, .playersInRooms = 2}));

    ann.CurrentRoom()->SetVisible(false);
    Wait(1);
    ASSERT_EQ(news.size(), 2u);
    // Hiding a listed room reaches the lobby as an entry marked as removed.
    EXPECT_TRUE(news[1].name == "open" && news[1].removedFromList);
}

// A change shows locally only once the server has sent it back. Setting "stamp" to 5 and then to
// null leaves no trace of it, and keys set on one player by different clients are merged.
TEST_P(RoomContract, PropertiesShowAfterTheEchoAndNullDeletes) {
    ScriptedPeer &ann = InArena("ann"), &bob = InArena("bob");
    ann.CurrentRoom()->SetProperties({{"seed", uint8_t{9}}, {"stamp", 5}});
    ann.CurrentRoom()->FindPlayer(bob.Actor())->SetProperty("team", uint8_t{3});
    bob.LocalPlayer().SetProperty("ready", true);
    EXPECT_TRUE(ann.CurrentRoom()->Properties().IsEmpty() && bob.LocalPlayer().Properties().IsEmpty());
    ann.CurrentRoom()->SetProperty("stamp", {});
    Settle();

    // The third peer joins while this list is built, after the changes, so it must get the result
    // from the room's state and not from the events.
    for (ScriptedPeer* peer : {&ann, &bob, &InArena("late")}) {
        EXPECT_EQ(peer->CurrentRoom()->Properties(), (NetworkProperties{{"seed", uint8_t{9}}}));
        EXPECT_EQ(peer->CurrentRoom()->FindPlayer(bob.Actor())->Properties(),
                  (NetworkProperties{{"team", uint8_t{3}}, {"ready", true}}));
    }
}

// Properties set before the join and during it both arrive. "dropped" is set to 2 before and
// cleared during, so the room must end up without it.
TEST_P(RoomContract, LocalPropertiesTravelIntoTheRoomEvenWhenSetDuringTheJoin) {
    ScriptedPeer &ann = InArena("ann"), &bob = InLobby("bob");
    bob.LocalPlayer().SetProperties({{"before", 1}, {"dropped", 2}});
    bob.JoinRoom("arena");
    bob.LocalPlayer().SetProperties({{"during", 3}, {"dropped", {}}});
    Settle();
    EXPECT_EQ(ann.CurrentRoom()->FindPlayer(bob.Actor())->Properties(),
              (NetworkProperties{{"before", 1}, {"during", 3}}));
}

TEST_P(RoomContract, CallsKeepTheirOrderThroughAPauseAndCarryTheirSender) {
    ScriptedPeer &ann = InArena("ann"), &bob = InArena("bob"), &cat = InArena("cat");
    std::vector<ScriptedPeer::HeardCall> sent;
    // A paused queue holds back calls, however many and for however long: all 100 must come out in
    // order after 30 s.
    bob.SetQueuePaused(true);
    for (int number = 0; number < 100; ++number) {
        cat.Call(7, "CountRPC", {number});
        sent.push_back({cat.Actor(), 7, "CountRPC", {number}});
    }
    // A pose is not kept for later. Bob misses it because of his pause, while ann receives it.
    cat.SendPose(7, {});
    Wait(30);
    EXPECT_THAT(bob.calls, IsEmpty());

    bob.SetQueuePaused(false);
    Settle();
    // The sender does not hear its own calls.
    EXPECT_TRUE(ann.calls == sent && bob.calls == sent && cat.calls.empty());
    EXPECT_EQ(ann.poses.size(), 1u);
    EXPECT_EQ(bob.poses.size(), 0u);

    // One call goes to bob alone and one to the master, who is ann, so each of them ends at 100 +
    // 1 calls, with a different last one.
    cat.Call(7, "WhisperRPC", {}, bob.Actor());
    cat.Send(protocol::request::Call{.toMaster = true, .name = "AskRPC"});
    Settle();
    EXPECT_TRUE(ann.calls.size() == 101 && ann.calls.back().name == "AskRPC");
    EXPECT_TRUE(bob.calls.size() == 101 && bob.calls.back().name == "WhisperRPC");
}

// Bob entered before cat, so he inherits. When cat hears that ann has left, the crate must already
// be bob's, and ann's properties must still be readable.
TEST_P(RoomContract, TheLongestMemberInheritsALeavingMastersObjectsBeforeItHearsOfTheLeaving) {
    ScriptedPeer &ann = InArena("ann"), &bob = InArena("bob"), &cat = InArena("cat");
    const ViewId object = ann.Instantiate("Crate");
    ann.LocalPlayer().SetProperty("paused", true);
    Settle();
    bool heard = false;
    cat.OnPlayerLeftRoom.Add(this, [&](Player& leaver) {
        heard = true;
        EXPECT_EQ(cat.CurrentRoom()->OwnerOf(object).Actor(), bob.Actor());
        EXPECT_EQ(leaver.Properties().Get<bool>("paused"), true);
    });
    ann.Disconnect();
    Settle();
    // The flag shows that the handler, and with it the checks inside, ran at all.
    EXPECT_TRUE(heard && bob.IsMasterClient());
}

TEST_P(RoomContract, AKickedPlayerStaysDisconnected) {
    ScriptedPeer &ann = InArena("ann"), &bob = InArena("bob");
    // As the set-up of a match removes a player who has not loaded its level in time.
    ann.CurrentRoom()->SetOpen(false);
    Wait(8);
    ann.CurrentRoom()->Kick(*ann.CurrentRoom()->FindPlayer(bob.Actor()));
    Wait(1);
    // A single entry means that bob was disconnected once, with no second cause after it.
    EXPECT_THAT(bob.disconnects, ElementsAre(DisconnectCause::Kicked));
    EXPECT_TRUE(bob.State() == ClientState::Disconnected && !bob.CurrentRoom());
    EXPECT_EQ(ann.CurrentRoom()->PlayerCount(), 1);
}

TEST_P(RoomContract, ReportsPresence) {
    InArena("playing");
    InLobby("idle", "us");
    ScriptedPeer& ann = InLobby("ann");
    std::string answer;
    ann.OnFriendListUpdate.Add(this, [&](const std::vector<FriendPresence>& friends) {
        for (const FriendPresence& each : friends)
            answer += fmt::format("{}:{:d}{:d} ", each.userId, each.isOnline, each.isInRoom);
    });
    // The two digits stand for online and in a room: "idle" is found in another region as 10,
    // "playing" as 11, and the unknown "away" as 00.
    ann.FindFriends({"away", "idle", "playing"});
    Settle();
    EXPECT_EQ(answer, "away:00 idle:10 playing:11 ");

    // Strangers learn nothing, not even whether those they ask about exist.
    for (ScriptedPeer* stranger : {&InLobby("bob"), &InLobby("")}) {
        answer.clear();
        stranger->OnFriendListUpdate.Add(
            this, [&](const std::vector<FriendPresence>& friends) { answer += fmt::format("{} ", friends.size()); });
        stranger->FindFriends({"away", "idle", "playing"});
        Settle();
        EXPECT_EQ(answer, "0 ");
    }
}

// GoOffline runs in the event just before the disconnect, which lets bob keep the room and its
// properties. Cat has no such handler and loses the room.
TEST_P(RoomContract, ALostRoomCanBeTakenOverOffline) {
    ScriptedPeer &ann = InArena("ann"), &bob = InArena("bob"), &cat = InArena("cat");
    ann.CurrentRoom()->SetProperty("seed", 9);
    Settle();
    int leavers = 0;
    bob.OnPreDisconnected.Add(&bob, &RoomClient::GoOffline);
    // Adds 1 only if bob is already the master when a player leaves; ann and cat both go, which
    // makes 2.
    bob.OnPlayerLeftRoom.Add(this, [&] { leavers += bob.IsMasterClient(); });
    bob.OnConnectedToMaster.Add(this, [] { FAIL(); });
    StopServer();
    Settle();

    EXPECT_THAT(bob.disconnects, ElementsAre(DisconnectCause::ConnectionLost));
    ASSERT_TRUE(bob.IsOffline() && bob.InRoom() && bob.IsConnected());
    EXPECT_EQ(leavers, 2);
    // Offline there is no echo to wait for, so the property shows without Settle.
    bob.CurrentRoom()->SetProperty("stamp", 1);
    EXPECT_EQ(bob.CurrentRoom()->Properties(), (NetworkProperties{{"seed", 9}, {"stamp", 1}}));
    EXPECT_EQ(cat.CurrentRoom(), nullptr);

    // Keeps GoOffline out of the disconnect that follows.
    bob.OnPreDisconnected.Clear();
    bob.Disconnect();
    Settle();
    EXPECT_FALSE(bob.IsOffline() || bob.IsConnected() || bob.CurrentRoom());
}

TEST_P(RoomContract, GoingOfflineEndsAConnectThatIsUnderWay) {
    ScriptedPeer& ann = NewPeer("ann");
    ann.ConnectToBestRegion();
    ann.GoOffline();
    // Offline, the room can be created at once. Settle then gives leftovers of the broken-off
    // connect a chance to disturb it.
    ASSERT_TRUE(ann.CreateRoom("practice", {.maxPlayers = 1}));
    Settle();
    EXPECT_THAT(ann.disconnects, ElementsAre(DisconnectCause::WentOffline));
    EXPECT_TRUE(ann.IsOffline() && ann.InRoom() && ann.IsMasterClient());
}

} // namespace
} // namespace platform
