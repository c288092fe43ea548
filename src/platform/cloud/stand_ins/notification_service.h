#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/base/ticks.h"
#include "platform/scene/coroutines/task.h"

namespace platform {

struct LocalNotification {
    std::string channel{};
    std::string title{};
    std::string text{};
    std::string smallIcon{};
    std::string largeIcon{};
    /// By the device's clock.
    Ticks fireTime{};
};

/// Reminders. They last as long as the run, and are written to the log when they are due, which needs nobody's
/// permission.
class NotificationService : public Tracked {
public:
    NotificationService();

    bool IsPermissionGranted() const { return true; }
    /// Whether it is granted.
    Task<bool> RequestPermission();

    void Schedule(LocalNotification notification) { m_scheduled.push_back(std::move(notification)); }
    void CancelAll() { m_scheduled.clear(); }
    const std::vector<LocalNotification>& Scheduled() const { return m_scheduled; }

private:
    void PostDue();

    std::vector<LocalNotification> m_scheduled;
};

} // namespace platform
