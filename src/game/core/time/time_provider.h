#pragma once

#include "game/core/prelude.h"

namespace game {

class ITimeProvider : public Tracked {
public:
    /// Raised when the second of `Now` changes, at most once a frame.
    Event<> OnSecondTickedEvent;

    virtual Ticks Now() const = 0;
};

/// The synchronised clock, ticking with the main loop.
class NtpTimeProvider final : public ITimeProvider {
public:
    NtpTimeProvider();

    Ticks Now() const override;

private:
    void OnUpdate();

    Ticks m_latestSecond = -1;
};

} // namespace game
