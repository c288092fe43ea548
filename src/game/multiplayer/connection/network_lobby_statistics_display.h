/*
 * Declares a component that shows room and player counts in four required labels.
 */
#pragma once

#include "game/core/prelude.h"

namespace platform {
class Label;
}

namespace game {

/// A diagnostic: the region's counts of rooms and players.
class NetworkLobbyStatisticsDisplay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void FrameStep() override;

    void ShowStatistics();
    void ShowNothing();

    Ref<Label> m_txtCountOfRooms;
    Ref<Label> m_txtCountOfPlayers;
    Ref<Label> m_txtCountOfPlayersOnMaster;
    Ref<Label> m_txtCountOfPlayersInRooms;
    // Seconds of unscaled time between refreshes, five unless the data sets another.
    float m_refreshRate = 5;
    // Zero means that a refresh is due.
    float m_nextRefreshTime = 0;
};

} // namespace game
