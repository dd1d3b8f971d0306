/*
 * Stands in for a phone's services with plain members: identity texts are handed back as given,
 * the last clipboard copy is remembered, and notifications wait in a vector kept sorted by due
 * time.
 */
#include "engine/DesktopHostBridge.h"

#include "engine/Clock.h"

#include <algorithm>

namespace engine {

DesktopHostBridge::DesktopHostBridge(std::string deviceId, std::string deviceParam,
                                     std::string pushToken)
    : m_deviceId(std::move(deviceId)),
      m_deviceParam(std::move(deviceParam)),
      m_pushToken(std::move(pushToken)) {}

bool DesktopHostBridge::hasMethod(Method) const {
    return true;
}

void DesktopHostBridge::scheduleNotification(int32_t id, int64_t delaySeconds,
                                             const std::string& title, const std::string& message) {
    // Removing the old entry first keeps at most one per id, even when the new due time differs.
    std::erase_if(m_notifications, [id](const Notification& kept) { return kept.id == id; });
    const Notification added{id, Clock::unixTime() + delaySeconds, title, message};
    // The search relies on the list being sorted already. It lands behind entries with the same
    // due time, so a new 200 goes last in 100, 200, 200.
    const auto place = std::upper_bound(
        m_notifications.begin(), m_notifications.end(), added,
        [](const Notification& a, const Notification& b) { return a.dueAt < b.dueAt; });
    m_notifications.insert(place, added);
}

bool DesktopHostBridge::copyToClipboard(const std::string& label, const std::string& text) {
    m_clipboardLabel = label;
    m_clipboardText = text;
    return true;
}

std::string DesktopHostBridge::describeNotifications() const {
    std::string text;
    for (const auto& notification : m_notifications) {
        text += "#" + std::to_string(notification.id) + " at " +
                std::to_string(notification.dueAt) + ": " + notification.title + " - " +
                notification.message + "\n";
    }
    return text;
}

}  // namespace engine
