/*
 * Hands the master role to a peer with a clearly higher frame rate. Peers send their rate to all,
 * and samples are kept by actor. A peer that is not master checks whether it is the best by
 * enough, and after three such checks asks the master, who compares its own figures before it
 * grants. The asker takes the role on a grant, or by itself when three seconds pass without one. A
 * switch of master clears a pending request.
 */
#include "game/multiplayer/room/master_client_switcher.h"

#include <numeric>

#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_processor.h"
#include "game/multiplayer/shortcuts.h"

namespace game {
namespace {

constexpr int k_minimumFpsDifference = 15;
constexpr int k_fpsThreshold = 5;
constexpr int k_highChecksForTakeover = 3;
/// Keeps a peer's figures from overflowing a sum.
constexpr int k_maxBelievableFps = 10'000;
constexpr float k_fpsCheckInterval = 3;
constexpr float k_sendFpsInterval = 3;
constexpr float k_takeoverRequestTimeout = 3;

bool IsPlayingOnline() {
    const GameCoreHandle& hub = Game::CoreHandle();
    return !Net().IsOffline() && Net().InRoom() && hub.GameProcessor().IsGameLaunched() &&
           hub.GameplayData().LocalUserCharacterSpawned.Value();
}

} // namespace

void PlayerFps::AddFps(int fps) {
    // Writes in a ring, so the newest sample replaces the oldest once the ring is full.
    m_samples[m_count++ % m_samples.size()] = fps;
}

// None until the ring is full, so that a newcomer is not judged on a few samples; the mean is
// rounded up, 59.2 to 60.
std::optional<int> PlayerFps::GetAverageFps() const {
    if (m_count < m_samples.size())
        return std::nullopt;
    const double sum = std::accumulate(m_samples.begin(), m_samples.end(), 0.0);
    return static_cast<int>(std::ceil(sum / static_cast<double>(m_samples.size())));
}

void MasterClientSwitcher::OnEnable() {
    INetworkCallbacksEventsHandle* events = FindNetEvents();
    if (!events)
        return;
    WhileEnabled(events->OnPlayerLeftRoomEvent, [this](Player& player) { m_playerFpsLookup.erase(player.Actor()); });
    WhileEnabled(events->OnMasterClientSwitchedEvent, &MasterClientSwitcher::ResetTakeover);
}

void MasterClientSwitcher::FrameStep() {
    if (!Game::HasCoreHandle() || !IsPlayingOnline())
        return;
    SendFps();
    if (!m_takeoverRequestTime)
        CheckForTakeover();
    else if (Time::UnscaledNow() - *m_takeoverRequestTime > k_takeoverRequestTimeout)
        TakeTheRole();
}

void MasterClientSwitcher::SendFps() {
    if (Time::UnscaledNow() < m_nextSendFpsTime)
        return;
    m_nextSendFpsTime = Time::UnscaledNow() + k_sendFpsInterval;
    // The floor under the frame time rules out a division by zero; 0.016 s gives 63.
    const int fps = static_cast<int>(std::ceil(1 / std::max(Time::UnscaledDelta(), 1.0f / k_maxBelievableFps)));
    // After 60 was sent, 65 is kept back and 66 goes out.
    if (std::abs(fps - m_lastSentFps) > k_fpsThreshold) {
        m_lastSentFps = fps;
        m_receiveFps.ToAll(fps);
    }
}

void MasterClientSwitcher::CheckForTakeover() {
    if (Net().IsMasterClient() || Time::Now() < m_nextCheckChangeMaster)
        return;
    m_nextCheckChangeMaster = Time::Now() + k_fpsCheckInterval;

    const Room& room = *Net().CurrentRoom();
    // An empty average ranks below any number, so once the master has one, the best player has one
    // as well.
    const Player& best =
        *std::ranges::max(room.Players(), {}, [this](const Player* one) { return AverageFpsOf(*one); });
    const std::optional<int> masterFps = AverageFpsOf(room.Master());
    if (!masterFps || !best.IsLocal())
        return;

    // At 60 for the master, 76 counts as high and 75 starts the count over.
    if (*AverageFpsOf(best) - *masterFps <= k_minimumFpsDifference) {
        m_consequtiveHighFpsCount = 0;
    } else if (++m_consequtiveHighFpsCount >= k_highChecksForTakeover) {
        m_takeoverRequestTime = Time::UnscaledNow();
        m_request.ToMaster();
    }
}

std::optional<int> MasterClientSwitcher::AverageFpsOf(const Player& player) const {
    const auto found = m_playerFpsLookup.find(player.Actor());
    return found == m_playerFpsLookup.end() ? std::nullopt : found->second.GetAverageFps();
}

void MasterClientSwitcher::TakeTheRole() {
    ResetTakeover();
    if (Net().InRoom())
        Net().CurrentRoom()->SetMaster(Net().LocalPlayer());
}

void MasterClientSwitcher::ResetTakeover() {
    m_consequtiveHighFpsCount = 0;
    m_takeoverRequestTime.reset();
    m_pendingMasterChange = false;
}

void MasterClientSwitcher::ReceiveFpsRPC(int32_t fps, const CallInfo& info) {
    m_playerFpsLookup[info.sender.Actor()].AddFps(Clamp(fps, 0, k_maxBelievableFps));
}

bool MasterClientSwitcher::MayGrantTo(const Player& requester) const {
    // An open grant holds off other askers, but for three seconds at most, in case the asker never
    // takes the role.
    const bool isGrantPending = m_pendingMasterChange && Time::UnscaledNow() - m_grantTime <= k_takeoverRequestTimeout;
    if (!Net().InRoom() || !Net().IsMasterClient() || requester.IsLocal() || isGrantPending)
        return false;
    const std::optional<int> theirs = AverageFpsOf(requester);
    const std::optional<int> mine = AverageFpsOf(Net().LocalPlayer());
    return theirs && mine && *theirs - *mine > k_minimumFpsDifference;
}

void MasterClientSwitcher::RequestMasterClientRPC(const CallInfo& info) {
    if (!MayGrantTo(info.sender))
        return;
    m_pendingMasterChange = true;
    m_grantTime = Time::UnscaledNow();
    m_grant.ToPlayer(info.sender);
}

void MasterClientSwitcher::MasterClientGrantedRPC() {
    // A grant that comes after the request was cleared is ignored.
    if (m_takeoverRequestTime)
        TakeTheRole();
}

} // namespace game
