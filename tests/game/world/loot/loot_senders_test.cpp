/*
 * Shows that orders about loot are obeyed only when they come from the room's master. The game
 * creates a room and a scripted peer joins it; the peer first sends the three orders, which must
 * change nothing, and then the game sends them itself and they take effect.
 */
#include "game/multiplayer/shortcuts.h"
#include "game/support/game_test.h"
#include "game/world/loot/loot_box.h"
#include "game/world/loot/loot_box_spawner.h"
#include "game/world/loot/loot_spawner.h"
#include "support/rooms/scripted_peer.h"

namespace game {
namespace {

/// The game is the master of a room that another player shares.
class LootSenders : public GameTest {
protected:
    // The order of steps decides the roles: the game creates the room and is its master, and the
    // peer joins afterwards as an ordinary player.
    LootSenders() {
        LaunchToLobby();
        RunUntil([] { return Net().InLobby(); });
        // The peer handles its messages only when dispatched, so it is hooked into the network
        // phase before it connects. Without this, waiting would not move it forward.
        GetWorld().On(Phase::Network).Add(this, [this] { m_peer.Dispatch(); });
        m_peer.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        // Version and region are copied from the game, so that both look for the room in the same
        // place.
        m_peer.SetGameVersion(Net().GameVersion());
        m_peer.ConnectToRegion(Net().RegionCode());
        Settle();
        Net().CreateRoom("test", {});
        Settle();
        m_peer.JoinRoom("test");
        Settle();
    }

    void Settle() { RunSeconds(0.3); }

    ScriptedPeer m_peer{GetClock()};
};

TEST_F(LootSenders, OnlyTheMastersOrdersOfItemsBoxesAndPadsAreObeyed) {
    ASSERT_TRUE(Net().IsMasterClient() && m_peer.InRoom());
    LootBox& box = InstantiateYaml("{template: LootBox}").Require<LootBox>();
    LootBoxSpawner& spawner =
        InstantiateYaml("{NetworkView: {}, LootBoxSpawner: {spawnPointsSets: [{spawnPoints: [P]}]}, children: {P: {}}}")
            .Require<LootBoxSpawner>();
    LootSpawner& pad = InstantiateYaml("{template: LootSpawnerPad}").Require<LootSpawner>();
    Settle();

    // Empty items suffice here, since ItemsRolled() tells whether an order was accepted even if
    // nothing comes out.
    m_peer.Call(box.View().Id(), "SpawnRandomItemsRPC", {LootBox::k_noItem, LootBox::k_noItem, LootBox::k_noItem});
    m_peer.Call(spawner.View().Id(), "SpawnRandomLootBoxesFromMasterClientRPC", {int32_t{1}});
    m_peer.Call(pad.View().Id(), "SpawnerLootSetAsWaitingRPC");
    Settle();
    EXPECT_FALSE(box.ItemsRolled());
    EXPECT_FALSE(spawner.LotBoxesSpawned());
    EXPECT_FALSE(pad.NextItem()) << "a pad that was never told to wait";

    // The same orders now succeed, which shows that the earlier ones failed because of their
    // sender and not because of their contents.
    box.View().Call("SpawnRandomItemsRPC", To::All, LootBox::k_noItem, LootBox::k_noItem, LootBox::k_noItem);
    spawner.View().Call("SpawnRandomLootBoxesFromMasterClientRPC", To::All, int32_t{1});
    EXPECT_TRUE(box.ItemsRolled());
    EXPECT_TRUE(spawner.LotBoxesSpawned());
    pad.View().Call("SpawnerLootSetAsWaitingRPC", To::All);
    EXPECT_TRUE(pad.NextItem());
}

} // namespace
} // namespace game
