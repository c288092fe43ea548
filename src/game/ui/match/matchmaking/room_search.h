#pragma once

#include "game/match/api/game_mode.h"
#include "platform/rooms/player.h"

namespace game {

/// Gets the player into a room of a mode, trying until it succeeds, and sets the room up if they are its master.
class RoomSearch final : public Tracked {
public:
    Event<> OnRestartedEvent;
    Event<> OnJoinedEvent;

    RoomSearch(IGameMode& mode, int modeIndex);

    /// Training, and a newcomer's first battles, are played in an offline room.
    bool IsBotsOnly() const { return m_isBotsOnly; }
    /// A party's guest joins `friendRoom`, and waits while there is none.
    void Begin(std::string friendRoom);

private:
    void Restart(bool create);
    Sequence WaitConnectionAndJoinOrCreateRoomProcessing(bool create);
    bool RequestRoom(bool create);
    RoomOptions Options() const;

    void OnJoinedRoom();
    void OnJoinRandomFailed();
    void OnPlayerEnteredRoom(Player& player);
    void OnMasterClientSwitched(Player& master);
    void SetRoomPropertiesIfIAmMasterClient();

    IGameMode& m_mode;
    int m_modeIndex;
    bool m_isBotsOnly;
    std::string m_lastFriendRoom;
    int m_attemptsToRandomJoinRoom = 0;
    int m_attemptsToRandomJoinRoomMax;
    SequenceHandle m_routine;
};

} // namespace game
