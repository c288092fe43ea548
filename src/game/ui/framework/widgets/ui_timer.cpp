/*
 * Keeps a label in step with a `SyncTimer` through its events: a start shows the object, each
 * second rewrites the text, a stop hides the object. `SetTimer` moves the subscriptions over and
 * then follows the new timer at once, so one that already runs needs no further event to appear.
 */
#include "game/ui/framework/widgets/ui_timer.h"

#include "game/core/time/time_postfix_format.h"

namespace game {

void UITimer::Describe(Fields& fields) {
    fields.Required("txtTimer", m_txtTimer);
    fields.Optional("postfixCount", m_postfixCount);
    fields.Optional("isChronoFormat", m_isChronoFormat);
}

void UITimer::SetTimer(SyncTimer* timer) {
    // Handlers are removed by owner, so setting the same timer twice does not double them.
    if (m_timer) {
        m_timer->OnStartEvent.RemoveAll(this);
        m_timer->OnTickSecondEvent.RemoveAll(this);
        m_timer->OnStopEvent.RemoveAll(this);
    }
    m_timer = timer;
    if (!timer)
        return;
    timer->OnStartEvent.Add(this, &UITimer::FollowTimer);
    timer->OnTickSecondEvent.Add(this, &UITimer::Refresh);
    timer->OnStopEvent.Add(this, [this] { Object().SetActive(false); });
    FollowTimer();
}

void UITimer::FollowTimer() {
    // Must precede `Refresh`, which writes nothing while the object is inactive.
    Object().SetActive(m_timer->IsOn());
    Refresh();
}

void UITimer::Refresh() {
    if (!m_timer || !IsActiveAndEnabled())
        return;
    const Ticks remaining = m_timer->Remaining();
    m_txtTimer->SetText(m_isChronoFormat
                            ? ExtensionTimeSpan::ToStringChronoFormat(remaining, m_postfixCount)
                            : ExtensionTimeSpan::ToStringWithTimeDailyQuestPostfix(remaining, m_postfixCount));
}

} // namespace game
