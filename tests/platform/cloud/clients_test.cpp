/*
 * Runs the cloud clients against a server that can be told to fail, to become unreachable or to
 * restart the game as another device. CloudTest cases step frames with Await, RunFrames and
 * RunSeconds until tasks finish, while CloudOverSockets uses real sockets and therefore sleeps
 * between frames. A profile is linked to the device before its values are read or written.
 * Failures must surface as a Failed snapshot, a CloudError or an error text, and never as missing
 * data.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cloud_test.h"
#include "platform/base/crypto.h"
#include "platform/cloud/api_client.h"
#include "platform/cloud/network_probe.h"
#include "platform/cloud/push_service.h"
#include "platform/cloud/remote_config_service.h"
#include "platform/device/launch_settings.h"
#include "platform/rooms/network.h"
#include "protocol/cloud/names.h"
#include "server/host/hosted_server.h"

namespace platform {
namespace {

using enum DatabaseSnapshot::Outcome;

// The path is taken by value because the coroutine outlives the caller's expression. Exists throws
// on a failed read, so a failure ends the count and comes out of the task's result.
Task<int> CountPresent(DatabasePath path, int reads) {
    int present = 0;
    for (int i = 0; i < reads; ++i)
        present += (co_await Service<CloudDatabase>().Read(path)).Exists();
    co_return present;
}

// Signs the values alone, joined in the order given and without their keys: senderId bob and
// receiverId ann sign "bobann". Reordering the members therefore changes the signature. This is no
// coroutine, so the list is fully used before the caller's temporaries die.
Task<HttpResponse> PostSigned(const char* endpoint, std::initializer_list<Node::Member> body) {
    std::string text;
    for (const Node::Member& member : body)
        text += member.value.AsText();
    ApiClient& api = Service<ApiClient>();
    return api.Post(endpoint, WriteJson(Node::MakeMap(body)), ToBase64(Hmac(Digest::Sha256, api.ApiKey(), text)));
}

TEST_F(CloudTest, AFailedReadNeverPassesForAnAbsentValue) {
    LinkProfile();
    Await(Database().Write(Variable("Gold"), 5));
    // The second read from here fails: Ruby is read normally, the first read of Gold fails and the
    // next one succeeds.
    m_server.FailRead(2);
    EXPECT_EQ(Await(Database().Read(Variable("Ruby"))).Result(), Absent);
    const DatabaseSnapshot failed = Await(Database().Read(Variable("Gold")));
    EXPECT_EQ(failed.Result(), Failed);
    EXPECT_THROW(failed.Exists(), CloudError);
    EXPECT_EQ(Await(Database().Read(Variable("Gold"))).Result(), Present);

    // The path with "undefined" is refused on the client's side, which the unchanged count of
    // reads on the server shows.
    const int reads = m_server.ReadCount();
    EXPECT_EQ(Await(Database().Read({"UsersProfiles", "undefined", "Gold"})).Result(), Failed);
    EXPECT_EQ(m_server.ReadCount(), reads);
}

TEST_F(CloudTest, WritesKeepTheirOrderAroundOneThatFails) {
    LinkProfile();
    m_server.FailWrite(3);
    // The task is dropped, yet the write still goes out. The read further down is queued behind
    // all three writes and finds 2, because the third left the value alone.
    Database().Write(Variable("Gold"), 1);
    const Task<> second = Database().Write(Variable("Gold"), 2);
    const Task<> third = Database().Write(Variable("Gold"), 3);
    EXPECT_FALSE(second.IsDone());
    EXPECT_EQ(Await(Database().Read(Variable("Gold"))).Value(), Node(2));
    EXPECT_THROW(third.Result(), CloudError);
}

TEST_F(CloudTest, EightyReadsInARowTakeThreeFrames) {
    LinkProfile();
    Await(Database().Write(Variable("Gold"), 5));
    // Each read starts only after the one before it is answered, so a wait of one frame for each
    // would take 80 frames. Several answers have to be handled within one frame.
    const Task<int> fetch = CountPresent(Variable("Gold"), 80);
    RunFrames(3);
    ASSERT_TRUE(fetch.IsDone());
    EXPECT_EQ(fetch.Result(), 80);
}

/// The statuses of a greeting and of a request for no endpoint, the second sent as the first's answer comes.
Task<std::pair<protocol::HttpStatus, protocol::HttpStatus>> GreetThenAskNowhere() {
    CloudConnection& connection = Service<CloudConnection>();
    const HttpResponse greeting = co_await connection.Get(protocol::endpoints::k_hello);
    const HttpResponse nowhere = co_await connection.Get("nowhere");
    co_return std::pair{greeting.status, nowhere.status};
}

// A request goes out in what an answered one left, its texts and its task's state.
TEST_F(CloudTest, EachRequestGetsItsOwnAnswerWhereTheLastOneWas) {
    CloudConnection& connection = Service<CloudConnection>();
    // This task is kept alive while the next request goes out, so that its body can be checked to
    // be untouched afterwards.
    const Task<HttpResponse> greeting = connection.Get(protocol::endpoints::k_hello);
    const std::string greeted = Await(greeting).body;
    const Task<HttpResponse> nowhere = connection.Post("nowhere", "{}");
    EXPECT_FALSE(nowhere.IsDone());
    EXPECT_EQ(Await(nowhere).status, protocol::HttpStatus::NotFound);
    EXPECT_EQ(greeting.Result().body, greeted);

    const auto [first, second] = Await(GreetThenAskNowhere());
    EXPECT_EQ(first, protocol::HttpStatus::Ok);
    EXPECT_EQ(second, protocol::HttpStatus::NotFound);
    const Task<HttpResponse> again = connection.Get(protocol::endpoints::k_hello);
    // A new task must not look finished because of an answer left over from an earlier request.
    EXPECT_FALSE(again.IsDone());
    EXPECT_EQ(Await(again).status, protocol::HttpStatus::Ok);
}

TEST_F(CloudTest, AnUnreachableServerFailsEverythingUntilItIsBack) {
    LinkProfile();
    EXPECT_TRUE(Service<CloudConnection>().IsConnected());
    m_server.SetReachable(false);
    const std::vector writes{Database().Write(Variable("A"), 1), Database().Write(Variable("B"), 1)};
    // Awaiting the probe also runs the frames in which the two writes fail.
    EXPECT_FALSE(Await(Service<NetworkProbe>().IsServerReachable()));
    for (const Task<>& write : writes)
        EXPECT_THROW(write.Result(), CloudError);
    EXPECT_THROW(Await(Service<RemoteConfigService>().Fetch()), CloudError);
    EXPECT_FALSE(Service<CloudConnection>().IsConnected());

    m_server.SetReachable(true);
    // Absent shows that the failed write was not sent again once the server came back. This
    // successful read is also what makes the connection count as connected.
    EXPECT_EQ(Await(Database().Read(Variable("A"))).Result(), Absent);
    EXPECT_TRUE(Service<CloudConnection>().IsConnected());
}

TEST_F(CloudTest, AWriteMadeJustBeforeQuittingIsThereAtTheNextStart) {
    LinkProfile();
    Database().Write(Variable("Gold"), 5);
    // The write above is not awaited, so going offline must still let it reach the server; later
    // writes fail.
    Service<CloudConnection>().GoOffline();
    EXPECT_THROW(Await(Database().Write(Variable("Gold"), 6)), CloudError);
    StartAs("ann");
    EXPECT_EQ(Await(Database().Read(Variable("Gold"))).Value(), Node(5));
    // This device was never linked to the profile, so its read is refused and not reported as
    // absent.
    StartAs("bob");
    EXPECT_EQ(Await(Database().Read(Variable("Gold"))).Result(), Failed);
}

TEST_F(CloudTest, RemoteValuesShowOnlyOnceActivated) {
    RemoteConfigService& config = Service<RemoteConfigService>();
    Await(config.Fetch());
    EXPECT_EQ(config.LastFetch().status, FetchStatus::Success);
    // Fetched values stay hidden until Activate.
    EXPECT_EQ(config.Integer("ping_limit"), std::nullopt);
    EXPECT_TRUE(config.Activate());
    EXPECT_EQ(config.Integer("ping_limit"), 350);
    EXPECT_EQ(config.Number("ping_kick_timeout"), 3.0);
    EXPECT_EQ(config.Text("actual_game_versions"), R"({"range":[]})");
    EXPECT_EQ(config.Integer("default_gm_id"), std::nullopt);
    EXPECT_EQ(config.Text("unknown"), std::nullopt);

    WriteFileAtomically(m_folder.Path() / "server" / "remote_config.yaml", "ping_limit: [");
    // A broken file on the server ends the fetch with an error status, whereas an unreachable
    // server makes Fetch throw. Nothing new is left to activate.
    Await(config.Fetch());
    EXPECT_EQ(config.LastFetch().status, FetchStatus::Error);
    EXPECT_FALSE(config.Activate());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("remote_config.yaml")));
}

TEST_F(CloudTest, APushMessageArrivesOnceEvenAcrossAnOutage) {
    LinkProfile("ann");
    // The handler is added before Start so that the token cannot be missed, and it hands the token
    // to the server, which needs it to address ann.
    Service<PushService>().OnTokenReceivedEvent.Add(
        this, [](const std::string& token) { PostSigned("updateFcmToken", {{"userId", "ann"}, {"fcmToken", token}}); });
    Service<PushService>().Start();
    RunFrames(2);

    // The invitation is sent while ann is not running, so the server has to hold it for her next
    // start.
    StartAs("bob");
    LinkProfile("bob");
    ASSERT_TRUE(Await(PostSigned("sendInvitation", {{"senderId", "bob"}, {"receiverId", "ann"}})).Succeeded());

    StartAs("ann");
    std::vector<std::string> actions;
    Service<PushService>().OnMessageReceivedEvent.Add(
        this, [&](const PushMessage& message) { actions.push_back(message.data.at("action")); });
    // Starting without a reachable server must lead to another try later. The exact match below
    // also fails if the message comes twice.
    m_server.SetReachable(false);
    Service<PushService>().Start();
    RunSeconds(2);
    m_server.SetReachable(true);
    RunSeconds(2);
    EXPECT_THAT(actions, testing::ElementsAre("NEW_INVITATION"));
}

TEST_F(CloudTest, TheRoomsAdmitADeviceOnlyAsItsOwnProfile) {
    LinkProfile("ann");
    RoomClient& rooms = Service<Network>();
    std::optional<protocol::DisconnectCause> cause;
    rooms.OnDisconnected.Add(this, [&](protocol::DisconnectCause reported) { cause = reported; });
    // The device is linked to ann, so signing in to the rooms as bob must be refused.
    rooms.SetUserId("bob");
    rooms.ConnectToBestRegion();
    RunSeconds(1);
    EXPECT_EQ(cause, protocol::DisconnectCause::AuthenticationFailed);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Failed to connect")));

    rooms.SetUserId("ann");
    // The same client can connect again after the refusal. The variable cause still holds the old
    // reason here, so the last wait looks for the new value and not just for one being set.
    rooms.ConnectToBestRegion();
    EXPECT_TRUE(RunUntil([&] { return rooms.State() == ClientState::ConnectedToMasterServer; }));
    m_server.SetReachable(false);
    EXPECT_TRUE(RunUntil([&] { return cause == protocol::DisconnectCause::ConnectionLost; }));
}

/// For what takes real time.
class CloudOverSockets : public WorldTest {
protected:
    template <typename Condition>
    bool WaitUntil(Condition condition) {
        // Frames alone pass faster than real sockets answer, so a millisecond is slept before each
        // test. The condition runs once per attempt and may do work of its own, as the rooms test
        // does with ServeRooms.
        const auto sleepThenTest = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return condition();
        };
        return RunUntil(sleepThenTest, 200);
    }

    template <typename T>
    T Wait(Task<T> task) {
        EXPECT_TRUE(WaitUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
};

TEST_F(CloudOverSockets, ClientSettingsLeadToTheHostedServer) {
    const TemporaryFolder folder;
    server::HostedServer server({.backend = {.dataFolder = folder.Path()}}, GetClock());
    WriteFileAtomically(folder.Path() / "client.yaml", server.ClientSettings());
    Service<LaunchSettings>().Apply(folder.Path() / "client.yaml");
    ASSERT_TRUE(IsHostedServerSet());
    ConnectToHostedServer();

    // The device's link to ann is written first, ahead of the writes to that profile. None of
    // these writes is awaited; the read gives 20 only if they were applied in order before it.
    Service<CloudDatabase>().Write({"AccountsIds", DeviceId()}, "ann");
    for (int gold = 1; gold <= 20; ++gold)
        Service<CloudDatabase>().Write({"UsersProfiles", "ann", "Gold"}, gold);
    EXPECT_EQ(Wait(Service<CloudDatabase>().Read({"UsersProfiles", "ann", "Gold"})).Value(), Node(20));
    EXPECT_TRUE(Wait(PostSigned("updateNickname", {{"userId", "ann"}, {"newNickname", "Ann"}})).Succeeded());
    EXPECT_TRUE(Wait(Service<ApiClient>().DownloadPicture("s_background.png")).Succeeded());

    Service<Network>().SetUserId("ann");
    Service<Network>().ConnectToBestRegion();
    EXPECT_TRUE(WaitUntil([&] {
        // The rooms are served from this thread, so the server must be given a turn at each
        // attempt or the client would wait in vain.
        server.ServeRooms();
        return Service<Network>().State() == ClientState::ConnectedToMasterServer;
    }));
}

TEST_F(CloudOverSockets, AUdpQueryGivesTheReplyOrAnError) {
    const int peer = socket(AF_INET, SOCK_DGRAM, 0);
    // The port is left at zero, so the system picks a free one, and getsockname then tells which.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(peer, generic, size), 0);
    getsockname(peer, generic, &size);
    // Kept apart because recvfrom later overwrites address with the sender's.
    const uint16_t port = ntohs(address.sin_port);

    const Task<DatagramReply> query = Service<NetworkProbe>().QueryUdp("127.0.0.1", port, {27, 0}, 10);
    uint8_t received[8]{};
    // This blocks without running a frame, so the query must already go out when QueryUdp is
    // called. It also stores the asker's address, to which the reply is sent.
    EXPECT_EQ(recvfrom(peer, received, sizeof received, 0, generic, &size), 2);
    // Three bytes go back though two came in; the third is zero from the buffer's initialisation,
    // hence 27, 0, 0.
    sendto(peer, received, 3, 0, generic, size);
    EXPECT_THAT(Wait(query).bytes, testing::ElementsAre(27, 0, 0));

    // The socket is still open but nobody replies, so the query ends after 0.02 s with an error
    // text in the reply and not with an exception.
    EXPECT_THAT(Wait(Service<NetworkProbe>().QueryUdp("127.0.0.1", port, {27}, 0.02f)).error,
                testing::HasSubstr("timed out"));
    close(peer);
}

} // namespace
} // namespace platform
