#pragma once

#include "platform/base/ref.h"
#include "platform/rooms/types.h"

namespace platform {

class Room;

/// A player in a room. Keep one as a `Ref<Player>`: another player's record stays readable after they have left, until
/// this client leaves the room too; the local player's lasts for the whole run. Compare players by address.
class Player final : public Tracked {
public:
    /// 0 for the local player outside a room.
    ActorNumber Actor() const { return m_state.actor; }
    /// For another player, empty unless the room publishes user ids.
    const std::string& UserId() const { return m_state.userId; }
    const std::string& Nickname() const { return m_state.profile.nickname; }
    const NetworkProperties& Properties() const { return m_state.profile.properties; }

    bool IsLocal() const { return m_isLocal; }
    bool IsMasterClient() const;
    bool IsInRoom() const { return m_room != nullptr; }

    /// For the local player only.
    void SetNickname(std::string nickname);

    /// A null value deletes its key. Online the change shows once the server has echoed it, and only the master may
    /// write to another player. Outside a room the local player's change at once, and travel into the next room.
    bool SetProperties(const NetworkProperties& changes);
    bool SetProperty(std::string key, const NetworkValue& value) { return SetProperties({{std::move(key), value}}); }

private:
    friend class Room;
    friend class RoomClient;

    protocol::PlayerState m_state;
    Room* m_room = nullptr;
    bool m_isLocal = false;
};

} // namespace platform
