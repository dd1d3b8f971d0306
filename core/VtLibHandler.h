#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/HttpResponse.h"

// The bridge to the host program: device identity, push token, local notifications, the
// clipboard, and the language number the game uses for its texts, files and requests. A host
// that lacks a method gives the empty text or does nothing. Main thread only.
class VtLibHandler {
public:
    using RegistrationCallback = std::function<void(const engine::HttpResponse& response)>;

    static VtLibHandler* getInstance();

    // The host's answers; empty when the host lacks the method. The values are never logged.
    static std::string getDeviceID();
    static std::string getDeviceParam();
    static std::string getRemoteNotificationToken();

    // Schedules local notification `id` in `seconds`, titled with the text of "app_title".
    static void setLocalAlarm(const std::string& message, int64_t seconds, int32_t id);
    static void copyToClipboard(const std::string& label, const std::string& text);

    // 7 when the device language is Korean, 0 for every other language.
    static int32_t getDeviceLanguage();

    // Registers the push token with the game server (GET home/registDeviceAndroid); callback, may
    // be empty, gets the response. The address carries the enciphered device information: it
    // must not be logged.
    static void sendTokenToServer(RegistrationCallback callback);

private:
    VtLibHandler() = default;
};
