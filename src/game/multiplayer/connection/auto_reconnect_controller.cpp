/*
 * Tries to bring a lost connection back by asking the connection controller for the last region,
 * up to three times. A request made while the controller is already connecting is put off until
 * that process ends, and dropped if it ended in a connection.
 */
#include "game/multiplayer/connection/auto_reconnect_controller.h"

#include "platform/rooms/network.h"

namespace game {
namespace {

constexpr int k_maxReconnectAttempts = 3;
constexpr double k_secondsBetweenAttempts = 0.5;

bool IsConnected() {
    return Service<Network>().IsConnected();
}

} // namespace

void AutoReconnectController::TryLaunchAutoReconnectIfNeed() {
    if (IsActiveReconnectProcessing() || IsConnected())
        return;
    if (!m_connection.ConnectionProcessingActive())
        return Launch();

    Event<bool>& changed = m_connection.OnConnectionProcessingActiveChangedEvent;
    // Removed first so that repeated requests leave one subscription; the handler removes it again
    // when it fires.
    changed.RemoveAll(this);
    changed.Add(this, &AutoReconnectController::OnConnectionProcessingActiveChanged);
}

void AutoReconnectController::OnConnectionProcessingActiveChanged(bool isActive) {
    m_connection.OnConnectionProcessingActiveChangedEvent.RemoveAll(this);
    if (!isActive && !IsConnected())
        Launch();
}

void AutoReconnectController::Launch() {
    m_processing.Stop();
    m_processing = StartSequence(*this, AutoReconnectProcessing());
}

Sequence AutoReconnectController::AutoReconnectProcessing() {
    for (int attempt = 1; attempt <= k_maxReconnectAttempts; ++attempt) {
        // ReconnectToLastRegion() does nothing while a process is active, so the previous try must
        // end first.
        co_await While([this] { return m_connection.ConnectionProcessingActive(); });
        if (IsConnected())
            co_return;
        LogInfo("AutoReconnectController:AutoReconnectProcessing: attempt[{}]", attempt);
        m_connection.ReconnectToLastRegion();
        co_await RealSeconds(k_secondsBetweenAttempts);
    }
}

} // namespace game
