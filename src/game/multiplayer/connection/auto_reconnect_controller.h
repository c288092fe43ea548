/*
 * Declares the helper that runs reconnect attempts as a sequence against a connection controller
 * it refers to but does not own.
 */
#pragma once

#include "game/multiplayer/api/connection_controller.h"

namespace game {

class AutoReconnectController final : public IAutoReconnectController {
public:
    explicit AutoReconnectController(IConnectionController& connection) : m_connection(connection) {}

    bool IsActiveReconnectProcessing() const override { return m_processing.IsRunning(); }
    void TryLaunchAutoReconnectIfNeed() override;

private:
    void OnConnectionProcessingActiveChanged(bool isActive);
    void Launch();
    Sequence AutoReconnectProcessing();

    IConnectionController& m_connection;
    // Running for as long as attempts go on; IsActiveReconnectProcessing() reads it.
    SequenceHandle m_processing;
};

} // namespace game
