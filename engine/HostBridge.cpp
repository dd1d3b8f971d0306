/*
 * Keeps the process-wide bridge in one function-local slot, fills it on demand and gives the names
 * of its methods.
 */
#include "engine/HostBridge.h"

#include "engine/DesktopHostBridge.h"

namespace engine {

namespace {

std::unique_ptr<HostBridge>& current() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

}  // namespace

// A desktop bridge is made on the first call, and again after setInstance emptied the slot.
HostBridge& HostBridge::instance() {
    if (!current()) current() = std::make_unique<DesktopHostBridge>("", "", "");
    return *current();
}

// Destroys the previous bridge, so references from instance() end here.
void HostBridge::setInstance(std::unique_ptr<HostBridge> bridge) {
    current() = std::move(bridge);
}

const char* HostBridge::nameOf(Method method) {
    switch (method) {
        case Method::GetDeviceID:
            return "getDeviceID";
        case Method::GetDeviceParam:
            return "getDeviceParam";
        case Method::GetRemoteNotificationToken:
            return "getRemoteNotificationToken";
        case Method::ScheduleNotification:
            return "scheduleNotification";
        case Method::CopyToClipboard:
            return "copyToClipboard";
    }
    return "";
}

}  // namespace engine
