#pragma once

#include "game/core/prelude.h"

namespace game {

/// Schedules reminders, and holds them back while the player has not yet been asked for permission.
class NotificationManager : public Tracked {
public:
    struct NotificationRequest {
        std::string title;
        std::string text;
        Ticks timeDelayFromNow = 0;
        std::string smallIcon;
        std::string largeIcon;
    };

    static NotificationManager& Instance() { return Service<NotificationManager>(); }

    /// A held-back request's delay counts from when it is finally scheduled. After a refusal it is dropped.
    void SendNotification(NotificationRequest request);
    void CancelAllNotifications();

    bool IsPermissionGranted() const;
    bool IsPermissionDenied() const;
    /// Asks only until the first refusal.
    Task<> RequestPermission();

private:
    std::vector<NotificationRequest> m_notificationQueue;
};

} // namespace game
