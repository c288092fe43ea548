/*
 * Declares the controller that connects to regions and owns the state that goes with it: the
 * region list, the open rooms and whether a connection process is active. It holds the auto
 * reconnect helper, which calls back into it. Initialize() has to run before CallbacksEvents() is
 * used.
 */
#pragma once

#include "game/multiplayer/connection/auto_reconnect_controller.h"

namespace game {

class NetworkCallbacksHandle;

class ConnectionController final : public IConnectionController {
public:
    void Initialize(Transform& parent) override;
    bool Initialized() const override { return m_isInitialized; }

    IAutoReconnectController& AutoReconnectController() override { return m_autoReconnect; }
    INetworkCallbacksEventsHandle& CallbacksEvents() override;
    const std::vector<Region>* RegionHandler() const override { return m_regions ? &*m_regions : nullptr; }
    const TextMap<RoomInfo>& RoomsList() const override { return m_rooms; }

    bool ConnectionProcessingActive() const override { return m_connectionProcessingActive; }
    void ConnectToRegion(std::string token) override;
    void ReconnectToLastRegion() override;
    bool RegionIsAvailable(std::string_view token) const override;

    bool IsLeavingOrDisconnect() const override;
    Sequence DisconnectProcessing() override;

private:
    void Subscribe();
    void SetConnectionProcessingActive(bool isActive);
    void StopConnectionRoutines();

    Sequence ChangeRegionRoutine(std::string token);
    Sequence ConnectToNameServerAndWaitResponseProcessing();
    Sequence TimeOutConnectionProcessing();
    Sequence OnConnectedRoutine();

    void OnConnectedToMaster();
    void OnJoinedLobby();
    void OnDisconnected(DisconnectCause cause);
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms);
    void OnQuit();

    // Qualified because the method of the same name hides the class here. Its constructor keeps
    // only the reference, so it may be given this object before it is fully built.
    game::AutoReconnectController m_autoReconnect{*this};
    Ref<NetworkCallbacksHandle> m_callbacks;
    // Empty until the first list arrives, which RegionHandler() reports as null; an empty list is
    // a different answer.
    std::optional<std::vector<Region>> m_regions;
    TextMap<RoomInfo> m_rooms;
    SequenceHandle m_changeRegionRoutine;
    SequenceHandle m_timeOutConnectionRoutine;
    bool m_isInitialized = false;
    bool m_connectionProcessingActive = false;
};

} // namespace game
