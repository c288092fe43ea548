#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/types.h"

namespace game {

/// A countdown that the whole room counts in step, from a start stamp that the master writes under a room key. Offline
/// it follows the unscaled clock. A mode makes new ones for each match, so keep one through a `Ref`.
class CountdownTimerNetwork final : public Tracked {
public:
    /// Once the stamp is known.
    Event<CountdownTimerNetwork&> OnStartEvent;
    /// Once the time fields hold.
    Event<CountdownTimerNetwork&> OnSynchronizedEvent;
    Event<CountdownTimerNetwork&> OnTickSecondsEvent;
    /// It ran out, or was stopped.
    Event<CountdownTimerNetwork&> OnStopEvent;

    CountdownTimerNetwork(std::string timestampPropertyName, float durationInSec);

    /// A negative duration keeps the present one; without a positive one nothing happens. Throws while it runs.
    void Start(float customDuration = -1);
    void Stop();
    /// Stops listening to the connection.
    void Release();

    bool IsOn() const { return m_run; }
    bool IsSynchronized() const { return m_isSynchronized; }
    /// From a stop until the next start.
    bool TimerEstimated() const { return m_isEstimated; }
    float DurationInSec() const { return m_durationInSec; }
    /// In server time; 0 while the room has no stamp.
    int32_t GetNetworkedEndTime() const;

    // What was left at the last step that counted.
    float TotalSeconds() const { return m_totalSeconds; }
    float TotalMinutes() const { return TotalSeconds() / 60; }
    float TotalHours() const { return TotalMinutes() / 60; }
    float TotalDays() const { return TotalHours() / 24; }
    int Seconds() const { return static_cast<int>(TotalSeconds()) % 60; }
    int Minutes() const { return static_cast<int>(TotalMinutes()) % 60; }
    int Hours() const { return static_cast<int>(TotalHours()) % 24; }
    int Days() const { return static_cast<int>(TotalDays()); }

private:
    void Update();
    bool HasStampToCountFrom();
    void NoteStamp(const NetworkProperties& properties);
    float CountRemaining() const;
    void Show(float remaining);
    void OnLeftRoom();
    void OnDisconnected(DisconnectCause cause);

    std::string m_timestampPropertyName;
    float m_durationInSec;
    /// The last one seen since the last stop. The master removes it when its own countdown ends, maybe before this one.
    std::optional<int32_t> m_stamp;
    /// That of the run before, which the room may hold a while longer.
    std::optional<int32_t> m_spentStamp;
    std::optional<int32_t> m_writtenStamp;
    float m_totalSeconds = 0;
    bool m_run = false;
    bool m_hasRaisedStart = false;
    bool m_isSynchronized = false;
    bool m_isEstimated = false;
};

} // namespace game
