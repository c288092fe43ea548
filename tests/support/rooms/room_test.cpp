/*
 * Sets up the fixture's room server in memory and brings clients into its rooms. The world's own
 * client and the scripted peers take the same path in `Enter`, settling after each request.
 */
#include "support/rooms/room_test.h"

#include "platform/rooms/module.h"

namespace platform {
namespace {

constexpr int k_framesToSettle = 4;

} // namespace

RoomTest::RoomTest() : m_server(GetClock(), [](std::string_view, std::string_view) { return true; }) {
    RegisterRooms(Types());
    Net().SetEndpoint(Endpoint());
}

void RoomTest::EnterOfflineRoom(const RoomOptions& options) {
    Net().GoOffline();
    Net().CreateRoom("", options);
    ASSERT_TRUE(RunUntil([] { return Net().InRoom(); }));
}

ScriptedPeer& RoomTest::AddPeer(std::string userId, const RoomOptions& options) {
    // A list keeps its elements in place, so references returned earlier survive later peers.
    ScriptedPeer& peer = m_peers.emplace_back(GetClock());
    peer.SetEndpoint(Endpoint());
    peer.SetUserId(std::move(userId));
    peer.SetGameVersion(Net().GameVersion());
    // Without this the peer would never handle what it receives, as nothing else dispatches it.
    GetWorld().On(Phase::Devices).Add(&peer, &RoomClient::Dispatch);
    Enter(peer, options);
    return peer;
}

void RoomTest::Settle() {
    RunFrames(k_framesToSettle);
}

RoomEndpoint RoomTest::Endpoint() {
    return {[this] { return m_front.Connect(); }};
}

void RoomTest::Enter(RoomClient& client, const RoomOptions& options) {
    client.ConnectToRegion(Net().RegionCode());
    Settle();
    // The first client finds no room and creates one; later ones join it.
    client.JoinRandomOrCreateRoom({}, options);
    Settle();
    ASSERT_TRUE(client.InRoom());
}

} // namespace platform
