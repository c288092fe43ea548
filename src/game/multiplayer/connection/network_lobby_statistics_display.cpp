/*
 * Fills four labels with the lobby's counts, refreshed at an interval while the client is
 * connected and ready. Dashes stand in the labels after enabling and after a disconnect, until the
 * next refresh. FrameStep() decides when to refresh, and the two Show methods write the labels.
 */
#include "game/multiplayer/connection/network_lobby_statistics_display.h"

#include "game/multiplayer/shortcuts.h"
#include "platform/ui/text/label.h"

namespace game {

void NetworkLobbyStatisticsDisplay::Describe(Fields& fields) {
    fields.Required("txtCountOfRooms", m_txtCountOfRooms);
    fields.Required("txtCountOfPlayers", m_txtCountOfPlayers);
    fields.Required("txtCountOfPlayersOnMaster", m_txtCountOfPlayersOnMaster);
    fields.Required("txtCountOfPlayersInRooms", m_txtCountOfPlayersInRooms);
    fields.Optional("refreshRate", m_refreshRate);
}

void NetworkLobbyStatisticsDisplay::OnCreate() {
    NetEvents().OnDisconnectedEvent.Add(this, &NetworkLobbyStatisticsDisplay::ShowNothing);
}

void NetworkLobbyStatisticsDisplay::OnEnable() {
    // Zero makes the next refresh due at once instead of after what was left of the old interval.
    m_nextRefreshTime = 0;
    ShowNothing();
}

void NetworkLobbyStatisticsDisplay::FrameStep() {
    // The time is moved on only by a refresh, so waiting for a connection uses none of the
    // interval.
    if (Time::UnscaledNow() <= m_nextRefreshTime || !Net().IsConnectedAndReady())
        return;
    m_nextRefreshTime = Time::UnscaledNow() + m_refreshRate;
    ShowStatistics();
}

void NetworkLobbyStatisticsDisplay::ShowStatistics() {
    const LobbyStatistics& statistics = Net().Statistics();
    m_txtCountOfRooms->SetText(std::to_string(statistics.rooms));
    m_txtCountOfPlayers->SetText(std::to_string(statistics.Players()));
    m_txtCountOfPlayersOnMaster->SetText(std::to_string(statistics.playersOnMaster));
    m_txtCountOfPlayersInRooms->SetText(std::to_string(statistics.playersInRooms));
}

void NetworkLobbyStatisticsDisplay::ShowNothing() {
    for (Label* label :
         {m_txtCountOfRooms, m_txtCountOfPlayers, m_txtCountOfPlayersOnMaster, m_txtCountOfPlayersInRooms})
        label->SetText("-");
}

} // namespace game
