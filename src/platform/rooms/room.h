#pragma once

#include "platform/rooms/player.h"
#include "protocol/notices.h"

#include <memory>

namespace platform {

class RoomChannel;
struct RoomEvents;

/// This client's copy of the room that it is in. Online, a write is a request: it returns whether it was sent, and
/// shows once the server has echoed it. Offline it shows at once. Only the master may write to the room.
class Room final : public Tracked {
public:
    /// `snapshot` must list its local player and its master.
    Room(const protocol::notice::RoomJoined& snapshot, Player& localPlayer, RoomChannel& channel, RoomEvents& events,
         bool isOffline);

    const std::string& Name() const { return m_name; }
    int MaxPlayers() const { return m_maxPlayers; }
    bool PublishesUserIds() const { return m_publishesUserIds; }

    /// In the order of joining. Copy the list before doing anything that raises events.
    const std::vector<Player*>& Players() const { return m_players; }
    int PlayerCount() const { return static_cast<int>(m_players.size()); }
    /// Null for a player who is not in the room (any more).
    Player* FindPlayer(ActorNumber actor) const;
    Player& Master() const { return *m_master; }
    /// Who controls a view: its creator while they are in the room; otherwise, and for room objects, the master.
    Player& OwnerOf(ViewId view) const;
    /// Changes whenever a player takes a seat or leaves, or the master changes, and so whenever `OwnerOf` might
    /// answer otherwise. No two rooms of a run ever have the same one, so that it can be kept beside an answer.
    std::uint64_t SeatingVersion() const { return m_seatingVersion; }

    const NetworkProperties& Properties() const { return m_properties; }
    /// A null value deletes its key.
    bool SetProperties(const NetworkProperties& changes);
    bool SetProperty(std::string key, const NetworkValue& value) { return SetProperties({{std::move(key), value}}); }

    bool IsOpen() const { return m_access.isOpen; }
    bool SetOpen(bool open);
    bool IsVisible() const { return m_access.isVisible; }
    bool SetVisible(bool visible);
    const std::vector<std::string>& ExpectedUsers() const { return m_access.expectedUsers; }
    bool ClearExpectedUsers();

    /// The master may hand the role to anybody, and anybody may take it for themselves.
    bool SetMaster(const Player& player);
    /// Closes another player's connection.
    bool Kick(const Player& player);

private:
    friend class Player;
    friend class RoomClient;

    bool Send(const protocol::Request& request);
    bool ChangeAccess(protocol::request::AccessChange change);
    bool SetPlayerProperties(const Player& player, const NetworkProperties& changes);
    void Seat(Player& player);
    void Reseat();
    Player& AddOther(const protocol::PlayerState& state);
    void SendLateChanges(const protocol::PlayerProfile& known);

    void Apply(const protocol::notice::PlayerJoined& notice);
    void Apply(const protocol::notice::PlayerLeft& notice);
    void Apply(const protocol::notice::MasterChanged& notice);
    void Apply(const protocol::notice::RoomPropertiesChanged& notice);
    void Apply(const protocol::notice::AccessChanged& notice);
    void Apply(const protocol::notice::PlayerPropertiesChanged& notice);
    void Apply(const protocol::notice::NicknameChanged& notice);

    /// Goes on without the server: this client becomes master, and everybody else leaves.
    void TakeOver();
    /// Lets go of the local player, who outlasts the room.
    void End();

    RoomChannel& m_channel;
    RoomEvents& m_events;
    Player& m_localPlayer;
    bool m_isOffline;

    std::string m_name;
    int m_maxPlayers;
    bool m_publishesUserIds;
    protocol::RoomAccess m_access;
    NetworkProperties m_properties;
    std::vector<Player*> m_players;
    Player* m_master = nullptr;
    std::uint64_t m_seatingVersion = 0;
    /// Everybody else who is or ever was in the room.
    std::vector<std::unique_ptr<Player>> m_others;
};

} // namespace platform
