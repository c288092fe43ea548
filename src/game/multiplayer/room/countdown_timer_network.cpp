/*
 * Runs a countdown that the peers in a room share through one room property, the server time at
 * which it began. The master writes that stamp, and a peer counts from it once it shows up in the
 * room's properties; offline the timer counts frame time by itself. Start() hooks Update() to the
 * loop, which raises the start, synchronized and second events and calls Stop() when time is up.
 * Stop() remembers the stamp as spent, so that the old value still in the room cannot start the
 * next run.
 */
#include "game/multiplayer/api/countdown_timer_network.h"

#include "game/app/api/loop.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/multiplayer/shortcuts.h"

namespace game {
namespace {

constexpr float k_millisecondsPerSecond = 1000;

bool IsInUsableRoom() {
    return Net().InRoom() && !IsLeavingOrDisconnect();
}

} // namespace

CountdownTimerNetwork::CountdownTimerNetwork(std::string timestampPropertyName, float durationInSec)
    : m_timestampPropertyName(std::move(timestampPropertyName)), m_durationInSec(durationInSec) {
    NetEvents().OnDisconnectedEvent.Add(this, &CountdownTimerNetwork::OnDisconnected);
    NetEvents().OnLeftRoomEvent.Add(this, &CountdownTimerNetwork::OnLeftRoom);
    NetEvents().OnRoomPropertiesUpdateEvent.Add(this, &CountdownTimerNetwork::NoteStamp);
}

void CountdownTimerNetwork::Release() {
    NetEvents().OnDisconnectedEvent.RemoveAll(this);
    NetEvents().OnLeftRoomEvent.RemoveAll(this);
    NetEvents().OnRoomPropertiesUpdateEvent.RemoveAll(this);
}

// A negative argument means the duration already held. Nothing starts for a length of zero, and a
// positive one throws while the timer runs.
void CountdownTimerNetwork::Start(float customDuration) {
    const float duration = customDuration >= 0 ? customDuration : m_durationInSec;
    if (m_run && duration > 0)
        throw std::logic_error("The timer is already running, you must first stop");
    if (m_run)
        return;
    m_durationInSec = duration;
    if (duration <= 0)
        return;

    m_run = true;
    m_isSynchronized = false;
    m_isEstimated = false;
    Game::CoreHandle().Loop().UpdateEvent.Add(this, &CountdownTimerNetwork::Update);
    Update();
}

void CountdownTimerNetwork::Stop() {
    if (!std::exchange(m_run, false))
        return;
    // If the master's stamp has not come back yet, the written one counts as spent, since it may
    // still arrive.
    m_spentStamp = m_stamp ? m_stamp : m_writtenStamp;
    m_stamp.reset();
    m_writtenStamp.reset();
    m_hasRaisedStart = false;
    m_isEstimated = true;
    Game::CoreHandle().Loop().UpdateEvent.RemoveAll(this);

    if (m_spentStamp && !Net().IsOffline())
        NetworkingRoom::SetProperty(Net().CurrentRoom(), m_timestampPropertyName, {});
    OnStopEvent(*this);
}

int32_t CountdownTimerNetwork::GetNetworkedEndTime() const {
    if (!m_stamp || !IsInUsableRoom())
        return 0;
    // Unsigned addition lets the server time wrap: 2147483647 plus 5000 ms gives -2147478649.
    const auto length = static_cast<uint32_t>(m_durationInSec * k_millisecondsPerSecond);
    return static_cast<int32_t>(static_cast<uint32_t>(*m_stamp) + length);
}

void CountdownTimerNetwork::Update() {
    if (!m_run || !(Net().IsOffline() || HasStampToCountFrom()))
        return;
    if (!std::exchange(m_hasRaisedStart, true))
        OnStartEvent(*this);
    // A listener of the start event may have stopped the timer.
    if (!m_run)
        return;

    const float remaining = CountRemaining();
    if (remaining > 0)
        Show(remaining);
    else
        Stop();
}

bool CountdownTimerNetwork::HasStampToCountFrom() {
    if (!IsInUsableRoom())
        return false;
    NoteStamp(Net().CurrentRoom()->Properties());
    // m_writtenStamp keeps the master from writing again on every frame until its stamp comes
    // back.
    if (!m_stamp && !m_writtenStamp && Net().IsMasterClient()) {
        // A restart within the millisecond must still be told from the run before.
        if (Net().ServerTime() != m_spentStamp) {
            m_writtenStamp = Net().ServerTime();
            NetworkingRoom::SetProperty(Net().CurrentRoom(), m_timestampPropertyName, *m_writtenStamp);
        }
    }
    return m_stamp.has_value();
}

void CountdownTimerNetwork::NoteStamp(const NetworkProperties& properties) {
    const std::optional<int32_t> stamp = properties.Get<int32_t>(m_timestampPropertyName);
    if (stamp && stamp != m_spentStamp)
        m_stamp = stamp;
}

// The first offline frame shows the full duration, and later ones take off the frame's time.
// Online, 10 s with 2500 ms gone leaves 7.5.
float CountdownTimerNetwork::CountRemaining() const {
    if (Net().IsOffline())
        return m_isSynchronized ? m_totalSeconds - Time::UnscaledDelta() : m_durationInSec;
    return m_durationInSec - static_cast<float>(Net().ServerTimeSince(*m_stamp)) / k_millisecondsPerSecond;
}

void CountdownTimerNetwork::Show(float remaining) {
    const int secondsBefore = Seconds();
    m_totalSeconds = remaining;
    if (!std::exchange(m_isSynchronized, true))
        OnSynchronizedEvent(*this);
    if (Seconds() != secondsBefore)
        OnTickSecondsEvent(*this);
}

void CountdownTimerNetwork::OnLeftRoom() {
    // A room that ends with the connection is left to the other handler, which knows the cause.
    if (!Net().IsOffline() && !IsLeavingOrDisconnect())
        Stop();
}

void CountdownTimerNetwork::OnDisconnected(DisconnectCause cause) {
    if (cause != DisconnectCause::ByClient && !Net().IsOffline())
        Stop();
}

} // namespace game
