/*
 * Schedules notifications when permission is granted, and queues them while the player has neither
 * granted nor refused it. A refusal is stored in the preferences, after which new requests are
 * dropped and permission is not asked for again. A grant obtained by RequestPermission sends what
 * was queued.
 */
#include "game/backend/api/notification_manager.h"

#include "platform/cloud/stand_ins/notification_service.h"
#include "platform/device/preferences.h"

namespace game {
namespace {

constexpr const char* k_channel = "stormvale";
constexpr const char* k_deniedKey = "NotificationPermissionDenied";

} // namespace

void NotificationManager::SendNotification(NotificationRequest request) {
    // The grant is checked first, so it wins over a refusal stored earlier.
    if (IsPermissionGranted())
        Service<NotificationService>().Schedule({k_channel, request.title, request.text, request.smallIcon,
                                                 request.largeIcon, Time::UtcNow() + request.timeDelayFromNow});
    else if (!IsPermissionDenied())
        m_notificationQueue.push_back(std::move(request));
}

void NotificationManager::CancelAllNotifications() {
    Service<NotificationService>().CancelAll();
}

bool NotificationManager::IsPermissionGranted() const {
    return Service<NotificationService>().IsPermissionGranted();
}

bool NotificationManager::IsPermissionDenied() const {
    return Service<Preferences>().GetInt(k_deniedKey) == 1;
}

Task<> NotificationManager::RequestPermission() {
    if (IsPermissionDenied() || IsPermissionGranted())
        co_return;
    if (!co_await Service<NotificationService>().RequestPermission()) {
        Service<Preferences>().Set(k_deniedKey, 1);
        co_return;
    }
    // The queue is emptied before the loop, since SendNotification may append to the same member.
    for (NotificationRequest& request : std::exchange(m_notificationQueue, {}))
        SendNotification(std::move(request));
}

} // namespace game
