/*
 * Holds reminders in a list, and in the network phase logs those that are due and drops them.
 */
#include "platform/cloud/stand_ins/notification_service.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace platform {

NotificationService::NotificationService() {
    World::Get().On(Phase::Network).Add(this, &NotificationService::PostDue);
}

Task<bool> NotificationService::RequestPermission() {
    co_await NextFrame();
    co_return IsPermissionGranted();
}

void NotificationService::PostDue() {
    // The time is read once for both passes. With a second reading, a reminder falling due between
    // them would be erased without being logged.
    const auto isDue = [now = Time::UtcNow()](const LocalNotification& notification) {
        return notification.fireTime <= now;
    };
    for (const LocalNotification& notification : m_scheduled) {
        if (isDue(notification))
            LogInfo("Notification: {}: {}", notification.title, notification.text);
    }
    std::erase_if(m_scheduled, isDue);
}

} // namespace platform
