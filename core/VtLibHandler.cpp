/*
 * Forwards requests to the host program, each going through hostWith() first, so that a host
 * without the method costs a log line instead of a call. The language number is the exception: it
 * comes from the engine's application object. VtLangHandler asks for that number while it loads
 * its table, and setLocalAlarm() asks VtLangHandler for a title, so getDeviceLanguage() must not
 * look up a text itself.
 */
#include "core/VtLibHandler.h"

#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"

namespace {

using Method = engine::HostBridge::Method;

// The bridge when the host has the method; else logs and gives null.
engine::HostBridge* hostWith(Method method) {
    engine::HostBridge& host = engine::HostBridge::instance();
    if (!host.hasMethod(method)) {
        engine::Log::print("Function doesn't exist");
        return nullptr;
    }
    return &host;
}

}  // namespace

VtLibHandler* VtLibHandler::getInstance() {
    static VtLibHandler* const instance = new VtLibHandler();
    return instance;
}

std::string VtLibHandler::getDeviceID() {
    engine::HostBridge* host = hostWith(Method::GetDeviceID);
    // hostWith() has already logged the lack. A caller cannot tell this empty text from an empty
    // answer of the host.
    if (!host) return {};
    std::string id = host->getDeviceID();
    engine::Log::print("getDeviceID: obtained the device identifier");
    return id;
}

std::string VtLibHandler::getDeviceParam() {
    engine::HostBridge* host = hostWith(Method::GetDeviceParam);
    if (!host) return {};
    std::string param = host->getDeviceParam();
    engine::Log::print("getDeviceParam: obtained the device text");
    return param;
}

std::string VtLibHandler::getRemoteNotificationToken() {
    engine::HostBridge* host = hostWith(Method::GetRemoteNotificationToken);
    if (!host) return {};
    std::string token = host->getRemoteNotificationToken();
    engine::Log::print("getRemoteNotificationToken: obtained the push token");
    return token;
}

void VtLibHandler::setLocalAlarm(const std::string& message, int64_t seconds, int32_t id) {
    engine::Log::print("Call scheduleNotification");
    engine::HostBridge* host = hostWith(Method::ScheduleNotification);
    if (!host) return;
    // The host takes the id first, while setLocalAlarm() takes it last.
    host->scheduleNotification(id, seconds, VtLangHandler::valueForKey("app_title"), message);
}

void VtLibHandler::copyToClipboard(const std::string& label, const std::string& text) {
    engine::HostBridge* host = hostWith(Method::CopyToClipboard);
    if (!host) return;
    host->copyToClipboard(label, text);  // the host's answer is not looked at
}

int32_t VtLibHandler::getDeviceLanguage() {
    // The number reaches both the text table and the server: 7 loads lang/7.plist and sends
    // device_lang=7, so changing it changes both.
    return engine::Application::instance().currentLanguage() == engine::Language::Korean ? 7 : 0;
}
