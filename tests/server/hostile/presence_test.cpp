#include "server/hostile/hostile_server.h"

#include "protocol/cloud/credential.h"
#include "protocol/cloud/http.h"

namespace server::hostile {
namespace {

using Presence = HostileServer;

TEST_F(Presence, AStrangerLearnsNothingOfWhoIsOnlineOrInARoom) {
    const std::string device = "bob-device";
    ASSERT_EQ(Call(k_honestAddress, "POST", "database/write", R"({"path":["AccountsIds","bob-device"],"value":"bob"})",
                   {std::string(protocol::k_credentialHeader) + ": " + CredentialOf(device)})
                  .status,
              200);
    RoomPeer bob(k_honestAddress, Port());
    const std::string proof =
        protocol::MakeRoomProof(device, protocol::HashSecret(device + std::string(32, 's')), "bob");
    bob.Send(request::Hello{.gameVersion = "hostile-test", .userId = "bob", .proof = proof});
    ASSERT_TRUE(bob.Await<notice::Welcome>());
    ASSERT_TRUE(bob.EnterRoom("match"));

    RoomPeer stranger(k_hostileAddress, Port());
    ASSERT_TRUE(stranger.EnterRoom("elsewhere"));
    const auto start = Clock::now();
    stranger.Send(request::FindFriends{{"bob", "nobody"}});
    const auto answer = stranger.Await<notice::Friends>();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->friends.empty());

    const auto visit = HonestRoomVisit("match");
    ASSERT_TRUE(visit);
    Note("stranger's lookup answered in", Seconds(Clock::now() - start).count() * 1000, "ms");
    Note("honest visit", visit->count() * 1000, "ms");
    Note("server memory", MemoryMiB(), "MiB");
}

} // namespace
} // namespace server::hostile
