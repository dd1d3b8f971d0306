#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The host program's services: device identity, push token, local notifications and the
// clipboard. A host may lack a method; callers ask hasMethod first and then take the empty answer
// or do nothing. One instance for the process. Main thread only.
class HostBridge {
public:
    enum class Method {
        GetDeviceID,
        GetDeviceParam,
        GetRemoteNotificationToken,
        ScheduleNotification,
        CopyToClipboard,
    };

    static HostBridge& instance();
    // Replaces the process-wide bridge; an empty pointer puts an empty desktop bridge back.
    static void setInstance(std::unique_ptr<HostBridge> bridge);
    static const char* nameOf(Method method);

    virtual ~HostBridge() = default;

    virtual bool hasMethod(Method method) const = 0;
    virtual std::string getDeviceID() = 0;
    virtual std::string getDeviceParam() = 0;
    virtual std::string getRemoteNotificationToken() = 0;
    virtual void scheduleNotification(int32_t id, int64_t delaySeconds, const std::string& title,
                                      const std::string& message) = 0;
    // The answer tells whether the host took the text.
    virtual bool copyToClipboard(const std::string& label, const std::string& text) = 0;
};

}  // namespace engine
