/*
 * Routes changes to a player's data: a nickname changes here at once and is then sent to the room,
 * while properties go through the room, or without one apply directly for the local player.
 */
#include "platform/rooms/player.h"

#include "platform/rooms/room.h"

namespace platform {

bool Player::IsMasterClient() const {
    return m_room && &m_room->Master() == this;
}

void Player::SetNickname(std::string nickname) {
    if (!m_isLocal || nickname == Nickname())
        return;
    m_state.profile.nickname = std::move(nickname);
    if (m_room)
        m_room->Send(protocol::request::SetNickname{Nickname()});
}

bool Player::SetProperties(const NetworkProperties& changes) {
    if (m_room)
        return m_room->SetPlayerProperties(*this, changes);
    if (m_isLocal)
        m_state.profile.properties.Apply(changes);
    return m_isLocal;
}

} // namespace platform
