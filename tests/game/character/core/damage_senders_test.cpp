#include "game/character/core/damage/character_damage_listener.h"
#include "game/match/match_flow.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"
#include "platform/cloud/cloud_connection.h"
#include "support/rooms/scripted_peer.h"

namespace game {
namespace {

/// A deathmatch against another client, which is the master and may play the cheat.
class DamageSenders : public MatchFlow {
protected:
    DamageSenders() {
        constexpr uint8_t k_deathmatchIndex = 5;
        Profile().TotalBattlesCompleted.Set(50);
        Net().SetEndpoint({[this] { return Server().OpenRoomLink(); },
                           [](std::string_view userId) { return Service<CloudConnection>().RoomProof(userId); }});
        Game::CoreHandle().Connection().ReconnectToLastRegion();
        RunUntil([] { return Net().InLobby(); });
        GetWorld().On(Phase::Network).Add(this, [this] { m_other.Dispatch(); });
        m_other.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        m_other.SetGameVersion(Net().GameVersion());
        m_other.ConnectToRegion(Net().RegionCode());
        RunSeconds(0.3);
        m_other.CreateRoom("test", {.maxPlayers = 10,
                                    .properties = {{"rgmid", k_deathmatchIndex}, {"rgmlid", uint8_t{77}}},
                                    .lobbyKeys = {"rgmid"}});
        RunSeconds(0.3);
        Search("team_deathmatch");
        RunSeconds(0.3);
        Room& room = *m_other.CurrentRoom();
        room.SetProperty("rapc", uint8_t{8});
        room.SetOpen(false);
        RunUntil([] { return NetworkingPlayer::GetIsLevelLoaded(Net().LocalPlayer()); });
        for (uint8_t id = 0; Player * player : room.Players())
            player->SetProperties(
                {{"pid", id++}, {"pitid", uint8_t{0}}, {"pt", player->IsLocal() ? Team::RedTeam : Team::BlueTeam}});
        m_theirs = m_other.Instantiate("CharacterScout", {14, 0, -6},
                                       {NetworkTable{{HashtableKeys::k_CharacterData_Team, Team::RedTeam}}});
        m_other.LocalPlayer().SetProperties({{"pll", true}, {"ppi", true}});
        room.SetProperties({{"rbs", true}, {"rcptst", m_other.ServerTime()}, {"rctst", m_other.ServerTime()}});
        WaitForFight();
    }

    static StandInCharacter& Mine() { return Body(Local()); }
    static StandInCharacter& Theirs() { return Body(*Enemies().at(0)); }
    static float Toughness(const StandInCharacter& body) { return body.Health() + body.Armor(); }

    /// A hit on the chest, as the message carries it.
    static NetworkArray Hit(float damage, int16_t shooter, uint8_t detectorId = 1) {
        return {damage, uint8_t(shooter), int64_t{0}, int32_t{0}, int64_t{0}, detectorId, uint8_t{0}, uint8_t{0}};
    }

    ScriptedPeer m_other{GetClock()};
    ViewId m_theirs{};
};

TEST_F(DamageSenders, AHitCountsOnlyFromWhoeverControlsTheShooter) {
    const ViewId mine = Mine().View().Id();
    const float before = Toughness(Mine());
    m_other.Call(mine, CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, Theirs().Id()));
    RunFrames(10);
    EXPECT_EQ(before - Toughness(Mine()), 10);

    // Their character shot by mine, as they claim, and a part that no character has.
    const float theirsBefore = Toughness(Theirs());
    m_other.Call(m_theirs, CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, Mine().Id()));
    m_other.Call(mine, CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, Theirs().Id(), 200));
    RunFrames(10);
    EXPECT_EQ(Toughness(Theirs()), theirsBefore);
    EXPECT_EQ(before - Toughness(Mine()), 10);
}

TEST_F(DamageSenders, DamageWithoutAShooterCountsOnlyFromTheVictimsController) {
    const float before = Toughness(Mine());
    const float theirsBefore = Toughness(Theirs());
    m_other.Call(Mine().View().Id(), CharacterDamageListener::k_TryApplyDamagePlayerRPC, {20.0f, uint8_t{0}});
    m_other.Call(m_theirs, CharacterDamageListener::k_TryApplyDamagePlayerRPC, {20.0f, uint8_t{0}});
    RunFrames(10);
    EXPECT_EQ(Toughness(Mine()), before);
    EXPECT_EQ(theirsBefore - Toughness(Theirs()), 20);
}

TEST_F(DamageSenders, AHitFromACharacterThatIsGoneCountsWithoutAShooter) {
    CharacterData& theirs = *Enemies().at(0);
    m_other.Destroy(m_theirs);
    RunFrames(10);
    ASSERT_FALSE(theirs.characterHandler);
    const float before = Toughness(Mine());
    m_other.Call(Mine().View().Id(), CharacterDamageListener::k_TryApplyDamagePlayerFromSourceRPC, Hit(10, theirs.id));
    RunFrames(10);
    EXPECT_EQ(before - Toughness(Mine()), 10);
}

} // namespace
} // namespace game
