#include "server/hostile/hostile_server.h"

#include <fmt/format.h>

#include <list>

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

/// Connects from more addresses than it takes to fill every place, 32 from each, as a sender whose source addresses
/// are forged would make them: with no ticket, or with the one that the sender's own address was given. None is taken,
/// so that the honest client joins and each of those addresses still has all its places for connects with a ticket.
TEST_F(Admission, ConnectsWithoutATicketOfTheirOwnTakeNoPlace) {
    const auto unloaded = HonestRoomVisit("quiet");
    ASSERT_TRUE(unloaded);
    const double memoryBefore = MemoryMiB();

    const uint32_t borrowed = RoomPeer(k_hostileAddress, Port(), 0).HandedTicket();
    constexpr int k_addresses = 34;
    constexpr int k_connectionsEach = 32;
    std::list<RoomPeer> flood;
    for (int address = 0; address < k_addresses; ++address)
        flood.emplace_back(fmt::format("127.0.0.{}", 100 + address), Port(), k_connectionsEach,
                           address % 2 == 0 ? 0 : borrowed);
    for (int round = 0; round < 20; ++round) {
        for (RoomPeer& forged : flood)
            forged.Serve(0.005s);
    }
    int opened = 0;
    for (const RoomPeer& forged : flood)
        opened += forged.OpenConnections();
    const double memoryUnderAttack = MemoryMiB();
    const auto loaded = HonestRoomVisit("busy");

    Note("connections opened without a ticket of their own", opened, "connections");
    Note("server memory before", memoryBefore, "MiB");
    Note("server memory under attack", memoryUnderAttack, "MiB");
    EXPECT_EQ(opened, 0);
    EXPECT_LT(memoryUnderAttack - memoryBefore, 8);
    ASSERT_TRUE(loaded) << "the honest client was not let in";
    Note("honest visit, unloaded", unloaded->count() * 1000, "ms");
    Note("honest visit under attack", loaded->count() * 1000, "ms");
    EXPECT_LT(*loaded, 10 * *unloaded + 1s);

    RoomPeer ticketed(fmt::format("127.0.0.{}", 100), Port(), k_connectionsEach);
    ticketed.Serve(2s);
    EXPECT_EQ(ticketed.OpenConnections(), k_connectionsEach) << "the connects without a ticket held places";
}

} // namespace
} // namespace server::hostile
