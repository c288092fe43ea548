#include "server/hostile/hostile_server.h"

namespace server::hostile {
namespace {

using Admission = HostileServer;

TEST_F(Admission, OneAddressCannotTakeTheServersPlaces) {
    const auto unloaded = HonestRoomVisit("quiet");
    ASSERT_TRUE(unloaded);

    constexpr int k_connections = 1010;
    RoomPeer flood(k_hostileAddress, Port(), k_connections);
    flood.Serve(3s);
    for (int connection = 0; connection < k_connections; ++connection) {
        if (flood.IsOpen(connection))
            flood.Send(request::Hello{.gameVersion = "hostile-test"}, connection);
    }
    flood.Serve(3s);
    const int welcomed = flood.CountHeard<notice::Welcome>();
    Note("welcomed from one address", welcomed, "connections");
    Note("server memory", MemoryMiB(), "MiB");
    EXPECT_LE(welcomed, 32);

    const auto loaded = HonestRoomVisit("busy");
    ASSERT_TRUE(loaded) << "the honest client was not let in";
    Note("honest visit, unloaded", unloaded->count() * 1000, "ms");
    Note("honest visit under attack", loaded->count() * 1000, "ms");
    EXPECT_LT(*loaded, 10 * *unloaded + 1s);
}

} // namespace
} // namespace server::hostile
