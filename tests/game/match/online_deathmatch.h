/*
 * Puts the game under test into a room whose master is a ScriptedPeer that the test drives by
 * hand. The constructor brings both to the point where the game's level is loaded;
 * BeginWithoutBots then sends what a master would send to start the fight. Only the game's own
 * link is wrapped in LaggingLink, and its delay is shared through m_lagSeconds, so a test can
 * change the lag in mid-match. The peer handles its messages in the world's network phase, so it
 * answers only while frames run.
 */
#pragma once

#include <queue>

#include "game/core/network/id_packer_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/match_flow.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"
#include "platform/cloud/cloud_connection.h"
#include "support/rooms/scripted_peer.h"

namespace game {

/// Holds back what arrives.
class LaggingLink final : public protocol::Link {
public:
    // Reads the delay through a shared pointer, so that a change applies to links that already
    // exist as well as to those made later.
    LaggingLink(std::unique_ptr<Link> link, std::shared_ptr<const double> lagSeconds)
        : m_link(std::move(link)), m_lagSeconds(std::move(lagSeconds)) {}

    void Send(protocol::ByteView packet, protocol::Delivery delivery) override { m_link->Send(packet, delivery); }
    void Flush() override { m_link->Flush(); }
    // Counts as open while packets are held, so that the last ones are delivered before the
    // closing shows.
    bool IsClosed() const override { return m_held.empty() && m_link->IsClosed(); }

    // Drains the inner link, stamps each packet with the time at which it falls due, then hands
    // out at most one per call. Order of arrival wins over due times: with a lag of 0.37, a packet
    // taken in at 10.0 is due at 10.37, and one taken in at 10.2 after the lag fell to 0 still
    // waits behind it. The argument doubles as scratch space, so it is meaningful only when the
    // result is true.
    bool Receive(protocol::Bytes& packet) override {
        while (m_link->Receive(packet))
            m_held.emplace(Time::Real() + *m_lagSeconds, packet);
        if (m_held.empty() || m_held.front().first > Time::Real())
            return false;
        packet = m_held.front().second;
        m_held.pop();
        return true;
    }

private:
    std::unique_ptr<Link> m_link;
    std::shared_ptr<const double> m_lagSeconds;
    std::queue<std::pair<double, protocol::Bytes>> m_held;
};

/// A deathmatch whose master is another client, played by hand.
class OnlineDeathmatch : public MatchFlow {
protected:
    OnlineDeathmatch() {
        constexpr uint8_t k_deathmatchIndex = 5;
        Profile().TotalBattlesCompleted.Set(50);
        // Has to precede the connecting below, since the factory given here makes the link.
        Net().SetEndpoint({[this] { return std::make_unique<LaggingLink>(Server().OpenRoomLink(), m_lagSeconds); },
                           [](std::string_view userId) { return Service<CloudConnection>().RoomProof(userId); }});
        Game::CoreHandle().Connection().ReconnectToLastRegion();
        RunUntil([] { return Net().InLobby(); });
        GetWorld().On(Phase::Network).Add(this, [this] { m_master.Dispatch(); });
        m_master.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        m_master.SetGameVersion(Net().GameVersion());
        m_master.ConnectToRegion(Net().RegionCode());
        RunSeconds(0.3);
        // The room must exist before the search, and its mode index is among the lobby keys, while
        // the level index is not.
        m_master.CreateRoom("test", {.maxPlayers = 10,
                                     .properties = {{"rgmid", k_deathmatchIndex}, {"rgmlid", uint8_t{77}}},
                                     .lobbyKeys = {"rgmid"}});
        RunSeconds(0.3);
        Search("team_deathmatch");
        RunSeconds(0.3);
        TheRoom().SetProperty("rapc", uint8_t{8});
        // Closed only after the game has had time to join; closing it earlier would shut the game
        // out.
        TheRoom().SetOpen(false);
        RunUntil([] { return NetworkingPlayer::GetIsLevelLoaded(Net().LocalPlayer()); });
    }

    // Valid only once the peer is in a room.
    Room& TheRoom() { return *m_master.CurrentRoom(); }

    /// As the master's own client tells of its character's death without a killer.
    void KillMastersCharacter(ViewId view) {
        constexpr uint8_t k_noKiller = 255;
        const auto chest = static_cast<uint8_t>(CharacterDamageTagDetector::PlayerBodyChest);
        m_master.Call(view, "OnDeathCharacterRPC", {k_mastersId, k_noKiller, chest, uint8_t{0}});
        m_master.Call(view, "OnDiedPlayerMessageRPC", {k_mastersId, int64_t{0}, chest});
    }

    /// The master's own character appears, but none of the bots that it announced.
    ViewId BeginWithoutBots() {
        using namespace HashtableKeys;
        // These are the peer's players, so the local one is the master: it gets the red team and
        // the game under test gets blue.
        for (uint8_t id = 0; Player * player : TheRoom().Players())
            player->SetProperties(
                {{"pid", id++}, {"pitid", uint8_t{0}}, {"pt", player->IsLocal() ? Team::RedTeam : Team::BlueTeam}});
        const ItemConfig* glider = Game::Config().entityLibary->TryGetItemConfigById("glider");
        const NetworkTable start{{k_CharacterData_BotMode, BotMode::Off},
                                 {k_CharacterData_Team, Team::RedTeam},
                                 {k_CharacterData_Id, k_mastersId},
                                 {k_CharacterData_InTeamId, uint8_t{0}},
                                 {k_CharacterData_CurrentRank, uint8_t{0}},
                                 {k_CharacterData_CurrentSkydiveGadgetSkinId,
                                  *Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(glider)}};
        // On open ground: the mound in the middle would swallow a character.
        const ViewId view = m_master.Instantiate("CharacterScout", {14, 0, -6}, {start});
        m_master.LocalPlayer().SetProperties({{"pll", true}, {"ppi", true}});
        // Both clocks start at the present server time, in milliseconds. A test can later set
        // rctst back to shorten the match.
        TheRoom().SetProperties({{"rbs", true}, {"rcptst", m_master.ServerTime()}, {"rctst", m_master.ServerTime()}});
        WaitForFight();
        return view;
    }

    static constexpr uint8_t k_mastersId = 7;

    ScriptedPeer m_master{GetClock()};
    // Zero until a test changes it, so joining is not delayed. Links share ownership because this
    // member is destroyed before the base class, which may still hold one.
    std::shared_ptr<double> m_lagSeconds = std::make_shared<double>(0);
};

} // namespace game
