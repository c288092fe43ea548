#pragma once

#include "game/core/time/sync_timer.h"
#include "platform/ui/text/label.h"

namespace game {

/// Writes what remains of a timer, and keeps its object active only while that timer runs.
class UITimer final : public Component {
public:
    /// With no timer the label stays as it is.
    void SetTimer(SyncTimer* timer);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override { Refresh(); }
    void FollowTimer();
    void Refresh();

    Ref<Label> m_txtTimer;
    int m_postfixCount = 2;
    bool m_isChronoFormat = false;
    Ref<SyncTimer> m_timer;
};

} // namespace game
