#include "server/hostile/hostile_server.h"

#include <fmt/format.h>

#include <list>

namespace server::hostile {
namespace {

using Fragments = HostileServer;

TEST_F(Fragments, PacketsThatNeverEndCannotParkMemoryInTheServer) {
    const auto unloaded = HonestRoomVisit("quiet");
    ASSERT_TRUE(unloaded);
    const double memoryBefore = MemoryMiB();
    constexpr double k_mibKeptAfter = 4;

    // Half the connections start a packet of nearly a mebibyte, as large as a notice may be, and never send its end;
    // the others do so with packets of the largest request's size, each of which waits behind the one before it.
    constexpr int k_addresses = 10;
    constexpr int k_connectionsEach = 28;
    constexpr size_t k_packetBytes = 1024 * 1024 - 64;
    std::list<RoomPeer> attackers;
    for (int address = 0; address < k_addresses; ++address) {
        RoomPeer& attacker = attackers.emplace_back(fmt::format("127.0.0.{}", 20 + address), Port(), k_connectionsEach);
        attacker.Serve(0.5s);
        for (int connection = 0; connection < k_connectionsEach; ++connection) {
            attacker.Send(protocol::request::Hello{.gameVersion = "hostile-test"}, connection);
            if (address % 2 == 0)
                attacker.SendUnfinished(k_packetBytes, connection);
            for (int packet = 0; address % 2 == 1 && packet < 24; ++packet)
                attacker.SendUnfinished(protocol::k_maxRequestBytes, connection);
        }
    }
    for (int round = 0; round < 40; ++round) {
        for (RoomPeer& attacker : attackers)
            attacker.Serve(0.05s);
    }
    const double memoryUnderAttack = MemoryMiB();
    const auto loaded = HonestRoomVisit("busy");
    attackers.clear();
    std::this_thread::sleep_for(1s);
    const double memoryJustAfter = MemoryMiB();
    // Some of the attackers' goodbyes may be lost; the server lets those go once they have been silent for long enough.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(protocol::k_linkTimeoutMs) + 3s;
    while (MemoryMiB() - memoryBefore > k_mibKeptAfter && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(0.25s);

    Note("server memory before", memoryBefore, "MiB");
    Note("server memory under attack", memoryUnderAttack, "MiB");
    Note("server memory a second after", memoryJustAfter, "MiB");
    Note("server memory once the attackers are gone", MemoryMiB(), "MiB");
    EXPECT_LT(MemoryMiB() - memoryBefore, k_mibKeptAfter) << "what the attack's packets held was not given back";
    ASSERT_TRUE(loaded);
    Note("honest visit, unloaded", unloaded->count() * 1000, "ms");
    Note("honest visit under attack", loaded->count() * 1000, "ms");
    EXPECT_LT(memoryUnderAttack - memoryBefore, 64);
    EXPECT_LT(*loaded, 10 * *unloaded + 1s);
}

} // namespace
} // namespace server::hostile
