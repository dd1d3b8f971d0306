#pragma once

#include "engine/HostBridge.h"

#include <string>
#include <vector>

namespace engine {

// The desktop host: identity and push token come from the configuration, notifications are kept
// in a list (a desktop has no alarm service of ours) and the clipboard is held in memory.
class DesktopHostBridge : public HostBridge {
public:
    struct Notification {
        int32_t id;
        int64_t dueAt;  // Unix seconds
        std::string title;
        std::string message;
    };

    DesktopHostBridge(std::string deviceId, std::string deviceParam, std::string pushToken);

    bool hasMethod(Method method) const override;
    std::string getDeviceID() override { return m_deviceId; }
    std::string getDeviceParam() override { return m_deviceParam; }
    std::string getRemoteNotificationToken() override { return m_pushToken; }
    // A notification with the id of a scheduled one replaces it, as an alarm service does.
    void scheduleNotification(int32_t id, int64_t delaySeconds, const std::string& title,
                              const std::string& message) override;
    bool copyToClipboard(const std::string& label, const std::string& text) override;

    // Ordered by due time.
    const std::vector<Notification>& notifications() const { return m_notifications; }
    // One line a notification: "#<id> at <unix time>: <title> - <message>".
    std::string describeNotifications() const;
    const std::string& clipboardLabel() const { return m_clipboardLabel; }
    const std::string& clipboardText() const { return m_clipboardText; }

private:
    std::string m_deviceId;
    std::string m_deviceParam;
    std::string m_pushToken;
    std::vector<Notification> m_notifications;
    std::string m_clipboardLabel;
    std::string m_clipboardText;
};

}  // namespace engine
