/*
 * Switches a badge on or off and chooses the animator state to play.
 */
#include "game/ui/framework/widgets/alert_notification.h"

#include "platform/animation/animator.h"

namespace game {

void AlertNotification::Describe(Fields& fields) {
    fields.Required("anim", m_anim);
}

void AlertNotification::ShowNotificationAlert(bool show) {
    // Read before SetActive, or a badge coming up from hidden would count as visible and play
    // alertIdle instead of alertShow.
    const bool wasVisible = m_anim->Object().IsActiveInHierarchy();
    m_anim->Object().SetActive(show);
    if (show)
        m_anim->Play(wasVisible ? AnimatorId("alertIdle") : AnimatorId("alertShow"));
}

} // namespace game
