#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/remote_call.h"

namespace game {

/// The last few frame rates that a player reported.
class PlayerFps {
public:
    void AddFps(int fps);
    /// Rounded up; nothing until there are enough samples.
    std::optional<int> GetAverageFps() const;

private:
    std::array<int, 3> m_samples{};
    std::size_t m_count = 0;
};

/// Moves the master's role, and with it the shared work of the match, to a player whose device is clearly faster.
class MasterClientSwitcher final : public NetworkComponent {
    void OnEnable() override;
    void FrameStep() override;

    void SendFps();
    void CheckForTakeover();
    std::optional<int> AverageFpsOf(const Player& player) const;
    void TakeTheRole();
    void ResetTakeover();
    /// Whether this master may hand its role to that player now: it has not already, and by the figures that everyone
    /// hears, they are far faster than this client.
    bool MayGrantTo(const Player& requester) const;

    void ReceiveFpsRPC(int32_t fps, const CallInfo& info);
    void RequestMasterClientRPC(const CallInfo& info);
    void MasterClientGrantedRPC();
    RemoteCall<&MasterClientSwitcher::ReceiveFpsRPC> m_receiveFps{this, "ReceiveFpsRPC", From::Anyone};
    RemoteCall<&MasterClientSwitcher::RequestMasterClientRPC> m_request{this, "RequestMasterClientRPC", From::Anyone};
    RemoteCall<&MasterClientSwitcher::MasterClientGrantedRPC> m_grant{this, "MasterClientGrantedRPC", From::Master};

    std::map<ActorNumber, PlayerFps> m_playerFpsLookup;
    float m_nextCheckChangeMaster = 0;
    float m_nextSendFpsTime = 0;
    std::optional<float> m_takeoverRequestTime;
    int m_lastSentFps = 0;
    int m_consequtiveHighFpsCount = 0;
    /// This master has granted the role, and waits for the switch.
    bool m_pendingMasterChange = false;
    /// When the grant went out, by the unscaled clock; a grantee who has not switched by the time that it would have
    /// taken the role unasked is not coming, and the next request is heard.
    float m_grantTime = 0;
};

} // namespace game
