#pragma once

#include "protocol/notices.h"
#include "server/rooms/peer.h"
#include "server/rooms/server_time.h"

#include <optional>

namespace server {

/// One room: its players, its master, its properties, and the rules of who may do what in it.
class Room {
public:
    struct Member {
        Peer* peer;
        protocol::PlayerState state;
        /// Until then, what this player still sends as master is taken to have crossed the switch on its way.
        int64_t masterGraceEndMs = 0;
    };

    static bool IsWithinLimits(const protocol::RoomOptions& options);
    static bool IsWithinLimits(const protocol::PlayerProfile& profile);

    Room(std::string name, const protocol::RoomOptions& options, ServerTime time);

    const std::string& Name() const { return m_name; }
    size_t PlayerCount() const { return m_members.size(); }
    bool IsVisible() const { return m_access.isVisible; }
    protocol::RoomInfo Info() const;
    bool Matches(const protocol::RoomFilter& filter) const;
    /// Whether `Info` may have changed since this was last asked.
    bool TakeListingChange();

    /// What keeps the peer from joining and keeping places free for `expectedUsers`, if anything.
    std::optional<protocol::Refusal> CheckEntry(const Peer& peer, std::span<const std::string> expectedUsers) const;
    void Add(Peer& peer, const protocol::PlayerProfile& profile, std::span<const std::string> expectedUsers);
    void Remove(Peer& peer);

    Member& MemberOf(const Peer& peer);
    /// The peer that the server is to disconnect; null when the kick is refused or comes too late.
    Peer* VictimOf(Member& sender, const protocol::request::Kick& request);

    void Handle(Member& sender, const protocol::request::SetRoomProperties& request);
    void Handle(Member& sender, const protocol::request::ChangeAccess& request);
    void Handle(Member& sender, const protocol::request::SetPlayerProperties& request);
    void Handle(Member& sender, const protocol::request::SetNickname& request);
    void Handle(Member& sender, const protocol::request::SetMaster& request);
    void Handle(Member& sender, const protocol::request::Call& call);
    void Handle(Member& sender, const protocol::request::Instantiate& request);
    void Handle(Member& sender, const protocol::request::Destroy& request);
    void Handle(Member& sender, const protocol::request::Poses& poses);

private:
    Member* Find(protocol::ActorNumber actor);
    bool HasUser(std::string_view userId) const;
    size_t PlacesNeededWith(const Peer& peer, std::span<const std::string> expectedUsers) const;
    void Expect(std::span<const std::string> userIds);
    protocol::notice::RoomJoined SnapshotFor(protocol::ActorNumber actor) const;

    /// Whether a master may remove that player now.
    bool IsKickable(const protocol::Properties& properties) const;
    bool IsMaster(const Member& member) const { return member.state.actor == m_master; }
    bool WasJustMaster(const Member& member) const { return m_time.NowMs() < member.masterGraceEndMs; }
    /// False for anybody but the master, who is told so unless the role was theirs a moment ago.
    bool RequireMaster(const Member& sender) const;
    void MakeMaster(protocol::ActorNumber actor);

    void Broadcast(const protocol::Notice& notice, const Member* except = nullptr) const;

    template <class Message>
    protocol::notice::Relayed<Message> Stamped(const Member& sender, const Message& message) const {
        return {sender.state.actor, m_time.Stamp(), message};
    }

    std::string m_name;
    ServerTime m_time;
    int32_t m_maxPlayers;
    bool m_publishUserIds;
    std::vector<std::string> m_lobbyKeys;
    protocol::RoomAccess m_access;
    /// Since when the room has been closed: its match's set-up begins after that.
    std::optional<int64_t> m_closedSinceMs;
    protocol::Properties m_properties;
    /// In the order of joining.
    std::vector<Member> m_members;
    protocol::ActorNumber m_master = protocol::k_noActor;
    protocol::ActorNumber m_lastActor = protocol::k_noActor;
    bool m_listingChanged = true;
};

/// A request that a room answers by itself.
template <class T>
concept RoomRequest = requires(Room room, Room::Member sender, T request) { room.Handle(sender, request); };

} // namespace server
